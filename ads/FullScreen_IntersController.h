#pragma once
// The in-house full-screen promotion: shows one cached promotion picture over the current scene,
// opens the promoted app's store page on a click and unloads its scene on close.
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Ui.h"

class FullScreen_IntersController : public eng::Component {
  public:
    // The promotion's scene, loaded additively by the reward hand-off and unloaded on close.
    static constexpr const char* kSceneName = "FullScrenInstertitial";

    std::string temp_iconurl;
    std::string temp_addpackage;
    eng::Texture tex;

    void OnEnable() override;

    // Bound to the picture's button: the store page; the promotion stays open.
    void on_ClickAdButton();
    // Bound to the close button: unloads the promotion and shows the mediation banner again.
    void on_CloseButton();

  private:
    eng::Routine LoadSave_Icon_Routine();
    void ShowPicture(const eng::Texture& picture);
};
