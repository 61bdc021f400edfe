/*
 * Reads a chain of encrypted XML configuration documents and spreads their attributes over AdIDs.
 * Parse decrypts and checks a document, ReadValues copies its ADDIDs elements, and EndOfDocument
 * picks the next step from type_xml and the connection: local, Acount, ANR when it has an address,
 * then Global. type_xml decides how a document is read, so it must be moved on before the next
 * read starts. The chain finishes by setting is_ParsingDone and destroying this object.
 */
#include "ads/ReaderXMLController.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "ads/AdIDs.h"
#include "ads/AdSettings.h"
#include "ads/PromoCache.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/NewRun.h"
#include "platform/StringCipher.h"
#include "platform/WebRequest.h"
#include "platform/XmlCheck.h"
#include "platform/sdk/InstalledApps.h"

eng::Ref<ReaderXMLController> ReaderXMLController::instance;
std::string ReaderXMLController::passPhraseSetting;

namespace {
bool iconLoaderCreated = false;  // in this run
}

const char* ReaderXMLController::BuiltInPassPhrase() {
    return "Qz7mK2";
}

namespace {

void ResetReaderStatics() {
    ReaderXMLController::instance = nullptr;
    iconLoaderCreated = false;
    // A variable that is set but empty counts as absent.
    const char* env = std::getenv("QZ_CONFIG_PASS");
    ReaderXMLController::passPhraseSetting =
        env && *env ? env : ReaderXMLController::BuiltInPassPhrase();
}
// Runs the reset once at start-up, before the hook serves later runs. Statics of one file are
// initialised in the order of their definitions, so this line must stay below passPhraseSetting,
// which the reset assigns.
const bool readerDefaulted = (ResetReaderStatics(), true);
eng::NewRunHook resetReader(ResetReaderStatics);

// Documents are small; a bound keeps a hostile server from filling memory.
constexpr eng::WebRequestLimits kDocumentLimits{1u << 20, 30};

constexpr const char* kTestUnit = "3419835294";
constexpr const char* kTestAppOpenUnit = "9257395921";

bool Contains(const char* text, char a, char b) {
    return std::strchr(text, a) || std::strchr(text, b);
}

// A flag rule writes only when the attribute is there.
void Flag(const pugi::xml_node& e, const char* name, bool (*rule)(const char*), bool& target) {
    if (auto a = e.attribute(name)) target = rule(a.value());
}

// Unlike Flag, this writes even when the attribute is absent, putting the fallback over any
// earlier value. An attribute that is present but empty stores the empty text, not the fallback.
template <class T>
void Text(const pugi::xml_node& e, const char* name, T& target, const std::string& fallback) {
    auto a = e.attribute(name);
    target = a ? std::string(a.value()) : fallback;
}

// The fallback covers only an absent attribute: without Tm_OpnAd the result is 150, but
// Tm_OpnAd="abc" gives 0.
void Num(const pugi::xml_node& e, const char* name, int& target, const char* fallback) {
    auto a = e.attribute(name);
    target = adconfig::Number(a ? a.value() : fallback);
}

// Letter('A', 0) is "A" and Letter('A', 2) is "C", so the third full-screen entry is read from
// FULAdC.
std::string Letter(char base, size_t i) {
    return std::string(1, static_cast<char>(base + i));
}

}  // namespace

namespace adconfig {

// A "t" anywhere is enough: "true", "T" and "not" are on, while "yes" and empty text are off.
bool OnIfT(const char* text) {
    return Contains(text, 't', 'T');
}

// The opposite default of OnIfT: "yes" and empty text are on, "false" and "off" are off. Choosing
// between the two rules decides which way a text with neither letter falls.
bool OnUnlessF(const char* text) {
    return !Contains(text, 'f', 'F');
}

// Takes the whole text or nothing: " 42 " gives 42 and "+7" gives 7, while "12a", empty text and
// "3000000000", which exceeds 32 bits, give 0.
int Number(const char* text) {
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    const char* digits = (*p == '+' || *p == '-') ? p + 1 : p;
    if (!std::isdigit(static_cast<unsigned char>(*digits))) return 0;
    // strtoll reports overflow through errno but does not clear it on success, so an old ERANGE
    // would otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(p, &end, 10);
    while (std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    if (*end || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return 0;
    return static_cast<int>(v);
}

bool IsPackageName(const std::string& name) {
    return promo::IsPackageName(name);
}

}  // namespace adconfig

// --- life ---

void ReaderXMLController::Awake() {
    instance = self<ReaderXMLController>();
    // The chain runs in coroutines of this component; losing the object in a scene change would
    // cut it off midway.
    eng::E().DontDestroyOnLoad(gameObject());
    eng::E().device.sleepTimeout = -1;  // never sleep
}

std::string ReaderXMLController::PackagedPath() const {
    return eng::E().files.streamingAssetsPath + "/Data.xml";
}

void ReaderXMLController::Start() {
    is_Available_adscallerobj = false;
    AdIDs::icon_linkKey = promo::kIconSuffix;
    // This is the suffix FullScreen_IntersController passes to promo::CachePath, which forms no
    // path for text other than its two constants.
    AdIDs::fullinters_linkKey = promo::kFullScreenSuffix;
    type_xml = XMLType::local;
    xmlpath = PackagedPath();
    try {
        // On Android packaged assets normally sit inside the application archive, so they are
        // fetched by a request; elsewhere the file is read directly and parsed before Start
        // returns.
        if (eng::E().device.platform == eng::RuntimePlatform::Android) {
            StartCoroutine(ReadDocument(xmlpath));
        } else {
            auto text = eng::Files::ReadAll(xmlpath);
            if (!text) throw eng::Failure("Could not find file \"" + xmlpath + "\"");
            Parse(*text);
        }
    } catch (const std::exception& e) {
        eng::Log("ex-" + eng::FullText(e));
    }
}

void ReaderXMLController::start_adscallerobj() {
    eng::E().Instantiate(AdsCaller);
}

// A failed request, a failed parse and the end of the local document all lead here; the flag lets
// the first of them create the object and turns the others into no-ops.
void ReaderXMLController::CreateAdCallerOnce() {
    if (is_Available_adscallerobj) return;
    is_Available_adscallerobj = true;
    start_adscallerobj();
}

// The loader expects final lists, so it comes only after the global document; by then the
// ad-caller object has always been created.
void ReaderXMLController::CreateIconLoaderOnce() {
    // iconLoaderCreated belongs to the run and not to this object, so a second reader in the same
    // run makes no second loader.
    if (iconLoaderCreated || !is_Available_adscallerobj || !AdIcon_Loader) return;
    if (!AdIDs::checkAdIcon || AdIDs::Ads_Purchase) return;
    iconLoaderCreated = true;
    eng::Log("adiconloader");
    eng::E().Instantiate(AdIcon_Loader);
}

// Call this after the local document has ended: that document supplies Account_UR, and type_xml
// must already be Acount for ReadValues to pick the right blocks.
void ReaderXMLController::DownloadACCXML() {
    StartCoroutine(ReadDocument(Account_UR));
}

bool ReaderXMLController::isNetConnected() const {
    auto r = eng::E().device.internetReachability;
    return r == eng::Reachability::ViaLocalArea || r == eng::Reachability::ViaCarrier;
}

// --- reading ---

eng::Routine ReaderXMLController::ReadDocument(std::optional<std::string> path) {
    // An absent address and an empty one are treated alike: both end the chain below with a log
    // line.
    xmlpath = path.value_or("");
    if (xmlpath.empty()) {
        eng::Log("xml path is null");
        co_return;
    }
    // The packaged document is ours; every other address comes from a document and must pass
    // the download policy.
    auto request = xmlpath == PackagedPath() ? eng::WebGet(xmlpath, kDocumentLimits)
                                             : eng::WebGetChecked(xmlpath, kDocumentLimits);
    co_await eng::WaitFor{request};
    // A failed request also ends the chain. The ad-caller object is still created, with whatever
    // values the earlier documents left in AdIDs.
    if (request->failed()) {
        eng::Log("filenotfound");
        CreateAdCallerOnce();
        eng::E().Destroy(gameObject());
        co_return;
    }
    Parse(request->text());
}

// Parses one document and runs it to its end, since ReadValues calls EndOfDocument, which may
// already start the next read.
void ReaderXMLController::Parse(const std::string& stored) {
    std::string plain = eng::cipher::Decrypt(stored, encryption_password);
    try {
        // pugixml tolerates some malformed documents, so the stricter check comes first.
        if (auto why = eng::MalformedXml(plain)) throw eng::Failure("XmlException: " + *why);
        auto doc = std::make_shared<pugi::xml_document>();
        // pugixml's default parse reads no DTD (the doctype is skipped) and expands only the
        // predefined and numeric character references, never a declared entity.
        auto parsed =
            doc->load_buffer(plain.data(), plain.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed || !doc->document_element())
            throw eng::Failure(std::string("XmlException: ") + parsed.description() +
                               " at offset " + std::to_string(parsed.offset));
        // document_ owns the tree and xmlObj is only a handle into it, so the two must be replaced
        // together.
        document_ = std::move(doc);
        xmlObj = document_->document_element();
        ReadValues();
    } catch (...) {
        // Ads must not depend on a readable document, so the ad-caller object is created before
        // the error travels on; for a file read directly, Start logs it.
        CreateAdCallerOnce();
        throw;
    }
}

void ReaderXMLController::ReadValues() {
    // Local and Global documents give blocks A and P, the account document gives block P alone,
    // and ANR gives block D from its first element. EndOfDocument runs once in each case, also
    // when there is no ADDIDs element.
    for (auto e : xmlObj.children("ADDIDs")) {
        if (type_xml == XMLType::local || type_xml == XMLType::Global) ReadBlockA(e);
        if (type_xml == XMLType::ANR) {
            ReadBlockD(e);
            EndOfDocument();
            // EndOfDocument has normally moved type_xml to Global by now; going on with the loop
            // would read further elements as the wrong kind and end the document twice.
            return;
        }
        ReadBlockP(e);
    }
    EndOfDocument();
}

// A full chain comes through here twice, for local and for Global. Flags that Global leaves out
// keep their local values, but texts and numbers it leaves out go back to the fallbacks.
void ReaderXMLController::ReadBlockA(const pugi::xml_node& e) {
    using adconfig::OnIfT;
    using adconfig::OnUnlessF;
    Flag(e, "CheckFull_Exit", OnIfT, AdIDs::checkFull_Exit);
    Flag(e, "CheckFull_Pause", OnIfT, AdIDs::checkFull_Pause);
    Flag(e, "CheckFull_LevelMain", OnIfT, AdIDs::checkFull_LevelMain);
    Flag(e, "CheckFull_GP", OnIfT, AdIDs::checkFull_GP);
    Flag(e, "CheckFull_SFail", OnIfT, AdIDs::checkFull_SuccessFail);
    Flag(e, "CheckBanner", OnUnlessF, AdIDs::checkbanner);
    Flag(e, "CheckBanner1", OnUnlessF, AdIDs::checkbanner1);
    Flag(e, "CheckB_Banner", OnUnlessF, AdIDs::checkbig_banner);
    Flag(e, "CheckTwo_Banner", OnIfT, AdIDs::checkinter_connect);
    Flag(e, "CheckBannerST", OnUnlessF, AdIDs::checkbanner_st);
    Flag(e, "CheckOpnAd", OnUnlessF, AdIDs::checkopen_ad);
    Flag(e, "Admb_Only", OnUnlessF, AdIDs::AdmbOnlyNew);
    Flag(e, "AdbDvLgs", OnUnlessF, AdIDs::AdbDvLogs);

    const std::string unit = AdSettings::TestUnitId(kTestUnit);
    const std::string openUnit = AdSettings::TestUnitId(kTestAppOpenUnit);
    Text(e, "MaxInster_ID", AdIDs::InterstitialAdUnitId, unit);
    Text(e, "MaxVideo_ID", AdIDs::RewardedAdUnitId, unit);
    Text(e, "MaxBan_ID", AdIDs::BannerAdUnitId, unit);
    Text(e, "AdmbBan1_ID", AdIDs::Admobbanner1, unit);
    Text(e, "AdmbBan21_ID", AdIDs::Admobbanner21, unit);
    Text(e, "AdmobRec1_ID", AdIDs::AdmobRec1, unit);
    Text(e, "AdmobInt_ID", AdIDs::AdmobInt, unit);
    Text(e, "AdmobVd_ID", AdIDs::AdmobVd, unit);
    Text(e, "MaxRec_ID", AdIDs::MRecAdUnitId, unit);
    Text(e, "MaxApOpn_ID", AdIDs::AppOpenAdUnitId, openUnit);
    Text(e, "AppOpen1_ID", AdIDs::AppOpen1, openUnit);
    Text(e, "ApplovinKey_ID", AdIDs::ApplovinKey, AdSettings::mediationSdkKey);
    Num(e, "Tm_OpnAd", AdIDs::Time_OpnAd, "150");
    Num(e, "Nm_OpnAd", AdIDs::Num_OpnAd, "4");
    Num(e, "Tm_IntAd", AdIDs::Time_IntAd, "15");
    // These addresses steer the rest of the chain: DownloadACCXML uses Account_UR, and
    // EndOfDocument uses ANRlink_UR and Game_UR. A missing one becomes empty, which skips the ANR
    // step or stops ReadDocument.
    Text(e, "GO_UR", Game_UR, "");
    Text(e, "AO_UR", Account_UR, "");
    Text(e, "ANR_UR", ANRlink_UR, "");
    Text(e, "AO_N", AdIDs::Account_Name, "");
}

void ReaderXMLController::ReadBlockP(const pugi::xml_node& e) {
    for (size_t i = 0; i < Fullscreen_Ad.size(); ++i)
        Text(e, ("FULAd" + Letter('A', i)).c_str(), Fullscreen_Ad[i], "");
    for (size_t i = 0; i < ICON_Ad.size(); ++i)
        Text(e, ("Pakge" + Letter('A', i)).c_str(), ICON_Ad[i], "");
    // Must follow the two loops, because the promotion lists are built from the arrays they fill.
    if (auto a = e.attribute("CheckAdIcon")) ReadCheckAdIcon(a.value());
}

void ReaderXMLController::ReadCheckAdIcon(const char* text) {
    // The packaged document cannot turn promotions on, whatever its value. Later, a "t" is tested
    // before an "n", so "not" switches them on; "no" switches them off in the Global document and
    // changes nothing in the account document.
    if (type_xml == XMLType::local) {
        AdIDs::checkAdIcon = false;
    } else if (adconfig::OnIfT(text)) {
        AdIDs::checkAdIcon = true;
        BuildPromotionLists();
    } else if (type_xml == XMLType::Global && Contains(text, 'n', 'N')) {
        AdIDs::Iconlist.clear();
        AdIDs::checkAdIcon = false;
    }
}

void ReaderXMLController::ReadBlockD(const pugi::xml_node& e) {
    const std::string unit = AdSettings::TestUnitId(kTestUnit);
    Text(e, "AdbDv_NM", AdIDs::AdbDv, unit);
    Text(e, "AdPrDv_NM", AdIDs::AdPrDv, unit);
    Text(e, "ApQtDv_NM", AdIDs::AdQtDv, unit);
}

// Rebuilds both lists from nothing, so the Global document replaces the account document's choice
// instead of adding to it. An entry is left out when it yields no package name or its app is
// already installed.
void ReaderXMLController::BuildPromotionLists() {
    AdIDs::Iconlist.clear();
    AdIDs::FullInst_list.clear();
    auto add = [this](const std::string& entry, std::vector<std::string>& list) {
        auto package = Get_package(entry, ".");
        if (package && !isapppresent(*package)) list.push_back(entry);
    };
    for (auto& entry : ICON_Ad)
        add(entry, AdIDs::Iconlist);
    // The first full-screen entry is offered among the icons; FullInst_list takes the entries from
    // index 1 on.
    add(Fullscreen_Ad[0], AdIDs::Iconlist);
    for (size_t i = 1; i < Fullscreen_Ad.size(); ++i)
        add(Fullscreen_Ad[i], AdIDs::FullInst_list);
}

std::optional<std::string> ReaderXMLController::Get_package(const std::string& getstring,
                                                            const std::string& endkey) const {
    // Leaves without a log line, so unused slots, which are empty texts, stay quiet; the later
    // refusals name the entry.
    if (getstring.find('/') == std::string::npos || endkey.empty() ||
        getstring.find(endkey) == std::string::npos)
        return std::nullopt;
    std::string segment = getstring.substr(getstring.rfind('/') + 1);
    size_t end = segment.rfind(endkey);
    // The key may occur only before the last slash, as in "my.host/pic", so the last segment is
    // searched on its own.
    if (end == std::string::npos) {
        eng::Log("Promotion entry skipped, no file extension: " + getstring);
        return std::nullopt;
    }
    std::string package = segment.substr(0, end);
    if (!adconfig::IsPackageName(package)) {
        eng::Log("Promotion entry skipped, not a package name: " + getstring);
        return std::nullopt;
    }
    return package;
}

bool ReaderXMLController::isapppresent(const std::string& app_packagename) const {
    // Off Android nothing counts as installed, so no entry is dropped for that reason.
    if (eng::E().device.platform != eng::RuntimePlatform::Android) return false;
    return sdk::Apps().IsInstalled(app_packagename);
}

// --- end of a document ---

void ReaderXMLController::EndOfDocument() {
    try {
        if (isNetConnected() && type_xml == XMLType::local) {
            // Only the state moves on here; the account document is not read until DownloadACCXML
            // is called.
            type_xml = XMLType::Acount;
            eng::Log("localcomplete");
            CreateAdCallerOnce();
        } else if (isNetConnected() && type_xml == XMLType::Acount) {
            type_xml = XMLType::ANR;
            eng::Log("Accountcomplete");
            if (ANRlink_UR.value_or("").empty()) {
                // With no ANR address that step is skipped, and the type is set to Global first so
                // that it matches the document about to be read.
                type_xml = XMLType::Global;
                StartCoroutine(ReadDocument(Game_UR));
            } else {
                StartCoroutine(ReadDocument(ANRlink_UR));
            }
        } else if (isNetConnected() && type_xml == XMLType::ANR) {
            type_xml = XMLType::Global;
            eng::Log("ANRcomplete");
            StartCoroutine(ReadDocument(Game_UR));
        } else if (!isNetConnected() && type_xml == XMLType::local) {
            // While this is false, show_My_InsterAd does nothing and the promotion scene unloads
            // itself.
            AdIDs::is_ParsingDone = false;
            CreateAdCallerOnce();
            eng::E().Destroy(gameObject());
        } else if (!isNetConnected()) {
            AdIDs::is_ParsingDone = false;
            eng::E().Destroy(gameObject());
        } else if (isNetConnected() && type_xml == XMLType::Global) {
            // The one point of the chain that sets this to true: the last document has been read
            // and the device is still online.
            AdIDs::is_ParsingDone = true;
            try {
                auto player = eng::E().FindWithTag("Player");
                if (player)
                    for (auto& c : player->GetComponents<eng::Component>())
                        if (auto* runner = dynamic_cast<NativeBanRunner*>(c.get())) {
                            // Only the first such component on the tagged object is run.
                            runner->On_NativeBanRun();
                            break;
                        }
            } catch (...) {
                // The start scene may be gone (the tag then marks a vehicle): nothing to switch.
            }
            // Must come before Destroy, since the loader's template is a member of this object,
            // and after the lists have been built.
            CreateIconLoaderOnce();
            eng::E().Destroy(gameObject());
        }
    } catch (const std::exception& e) {
        eng::Log("ex-" + eng::FullText(e));
    }
}
