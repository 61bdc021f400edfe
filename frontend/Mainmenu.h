#pragma once
// The main menu: one full-screen panel at a time (main, day or night, mode, the two level
// panels, settings, exit dialog, loading), the score, the volume sliders the audio manager
// reads, the exit interstitial at the day, night, mode and exit-request buttons, and the store
// and privacy links. The handlers are bound to the scene's buttons.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Ui.h"

class Mainmenu : public eng::Component {
  public:
    // Where the privacy button leads unless the scene sets another address.
    static constexpr const char* kDefaultPrivacyUrl = "https://www.qzgames.example/privacy-policy";

    static eng::Ref<Mainmenu> instance;  // set at the menu's first frame

    eng::Ref<eng::Object> mainMenu;
    eng::Ref<eng::Object> SettingPanel;
    eng::Ref<eng::Object> ExitPanel;
    eng::Ref<eng::Object> Eniverment_Panl;  // day or night choice
    eng::Ref<eng::Object> Mode_Panl;
    eng::Ref<eng::Object> Construction_Level;
    eng::Ref<eng::Object> Parking_Levl;
    eng::Ref<eng::Object> Loading;
    eng::Ref<eng::Slider> musicSlider;
    eng::Ref<eng::Slider> SoundSlider;
    eng::Ref<eng::Text> TotalScore;
    eng::Ref<eng::Object> lastOpenedPanel;  // the panel the settings return to

    std::string privacyUrl = kDefaultPrivacyUrl;
    std::string installUrl;  // no page chosen yet: opening it is refused

    void Start() override;

    void Play();
    void Day();
    void Night();
    void Next_Construction();
    void Next_Parking();
    void OpenWorld();
    void Next_Level();
    void Back_Level();
    void Back_Mod();
    void Back_Eniverment();
    void Back();
    void Yes();
    void No();
    void Setting();
    void SaveSettingAndBack();
    void Change_Sound();
    void MoreGame();
    void Rateus();
    void Privacy();
    void Install();

  private:
    // The ad facade's requests, each skipped while there is no facade.
    static void ExitInterstitial();
    static void MoreAppsLink();
    static void RateUsLink();
    void ShowOnly(const eng::Ref<eng::Object>& panel);
    void StoreTimeMode(int mode);
    eng::Routine LoadOpenWorld();
};
