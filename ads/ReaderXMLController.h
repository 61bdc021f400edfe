#pragma once
// The ad-configuration reader. Reads the packaged document at its first frame, then, once
// DownloadACCXML is called, the account, device-list and global documents from the addresses
// the packaged one gives, each into AdIDs. Creates the ad-caller object from its AdsCaller
// template once per run, builds the promotion lists, and destroys its own object when its chain
// of documents ends. Kept across scene loads.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "platform/Component.h"
#include "platform/Resources.h"
#include "platform/Routine.h"

// What the start scene's controller offers the reader: switching its native-banner object on.
// The reader finds it on the active object tagged "Player" once the global document is read.
class NativeBanRunner {
  public:
    virtual ~NativeBanRunner() = default;
    virtual void On_NativeBanRun() = 0;
};

class ReaderXMLController : public eng::Component {
  public:
    enum class XMLType { local = 0, Acount = 1, Global = 2, ANR = 3 };

    // The reader; a destroyed reader stays here (the handle reads null once it is gone).
    static eng::Ref<ReaderXMLController> instance;
    // The pass phrase of every document. Built-in default, replaced by QZ_CONFIG_PASS at each
    // new run or by the host's --config-pass. Never logged.
    static std::string passPhraseSetting;
    static const char* BuiltInPassPhrase();

    eng::Template AdsCaller;
    // The promotion image loader, created once per run when the chain of documents has been
    // read to its end with promotions on and ads not off. Unset: no loader is created.
    eng::Template AdIcon_Loader;
    std::string encryption_password = passPhraseSetting;
    XMLType type_xml = XMLType::local;
    std::string xmlpath;
    pugi::xml_node xmlObj;  // root of the document just parsed (owned by document_)
    bool is_Available_adscallerobj = false;
    std::string tempstr;

    void Awake() override;
    void Start() override;

    // Instantiates AdsCaller; callers test and set is_Available_adscallerobj first.
    void start_adscallerobj();
    // Starts the reading routine for the account address; the kind is not changed here.
    void DownloadACCXML();
    bool isNetConnected() const;
    // The package name in a promotion link: the last path segment up to its last endkey. An
    // entry without one, or whose name is no dotted identifier, has none (and is logged).
    std::optional<std::string> Get_package(const std::string& getstring,
                                           const std::string& endkey) const;
    bool isapppresent(const std::string& app_packagename) const;
    // Reads one document of the current kind from its stored text: deciphers, parses, reads
    // the values and runs the end-of-document step. Throws on a document that cannot be read;
    // a parse failure has created the ad-caller object first (when not yet created).
    void Parse(const std::string& stored);

    // The further documents' addresses as the last local or global document gave them.
    const std::optional<std::string>& accountUrl() const { return Account_UR; }
    const std::optional<std::string>& deviceListUrl() const { return ANRlink_UR; }
    const std::optional<std::string>& globalUrl() const { return Game_UR; }

  private:
    eng::Routine ReadDocument(std::optional<std::string> path);
    void ReadValues();
    void ReadBlockA(const pugi::xml_node& e);
    void ReadBlockP(const pugi::xml_node& e);
    void ReadBlockD(const pugi::xml_node& e);
    void ReadCheckAdIcon(const char* text);
    void BuildPromotionLists();
    void EndOfDocument();
    void CreateAdCallerOnce();
    void CreateIconLoaderOnce();
    std::string PackagedPath() const;

    std::optional<std::string> Account_UR, ANRlink_UR, Game_UR;
    std::array<std::string, 10> ICON_Ad;       // ICON_AdA ... ICON_AdJ
    std::array<std::string, 6> Fullscreen_Ad;  // Fullscreen_AdA ... Fullscreen_AdF
    std::shared_ptr<pugi::xml_document> document_;
};

// The four ways of reading an attribute's text.
namespace adconfig {
bool OnIfT(const char* text);
bool OnUnlessF(const char* text);
// A decimal integer with surrounding white space and a leading sign allowed; anything else
// (including a value outside int) gives 0.
int Number(const char* text);
// Letters, digits and underscores in at least two non-empty dot-separated parts, at most 200
// characters: a package name that is safe as a file name and in a store link.
bool IsPackageName(const std::string& name);
}  // namespace adconfig
