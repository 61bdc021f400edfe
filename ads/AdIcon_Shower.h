#pragma once
// The promotion icon panel: shows the cached icon of one promoted app on its raw image and, with
// rotation on, replaces it every 3.5 s of real time by a preloaded next icon; a click opens the
// promoted app's store page; its "cross" child hides it for 10 s of game time. Icons missing from
// the cache are downloaded and cached here under the loader's file names.
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Ui.h"

class AdIcon_Shower : public eng::Component {
  public:
    std::string temp_iconurl;           // entry of the icon now shown
    std::string temp_addpackage;        // its package: the click target
    bool AdiconSwitch = true;           // rotation on (scene data)
    eng::Ref<eng::Object> adiconchild;  // first child, hidden when a next icon fails to load
    bool is_childimage = false;         // the next icon is cached and ready
    int loopturn = 0;                   // rotation misses in a row, kept across enables
    eng::Texture tex;

    void OnEnable() override;

    // Bound to the panel's button.
    void on_Icon_Click();
    // Bound to the "cross" child's button: hides the panel for 10 s of game time.
    void OnCrossbtn();

  private:
    std::string tempChild_iconurl;
    std::string tempChild_addpackage;
    // The last picture decoded since the enable, by package, so that showing a preloaded icon
    // decodes nothing more.
    std::string lastPackage_;
    eng::Texture lastPicture_;

    void EnableSteps();
    void On_nowObject();
    void icon_Controller();
    void loadicons();
    void switch_IconController();
    void loadnextimage();
    eng::Routine LoadSave_Icon_Routine();
    eng::Routine ChildObj_LoadSave_Icon_Routine();
    eng::Routine CallManageRoutine();
    // The picture of the package's cache file into `into`: the last one decoded here when it is
    // that package's (the preloaded next icon at the swap), else the file's, decoded once.
    bool CachedPicture(const std::string& package, const std::string& path, eng::Texture& into);
    void Remember(const std::string& package, const eng::Texture& picture);
    void ShowOnRawImage(const eng::Texture& picture);
    void Hide();
};
