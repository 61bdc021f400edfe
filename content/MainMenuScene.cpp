// The main menu scene (build index 1): the menu, its eight panels under the canvas, and the
// construction and parking level grids inside their level panels. Only the main panel is shown
// when the scene opens. The scene "mode" (build index 3), where the grids' back button leads, is
// the same menu opened at the mode choice.
#include "content/AdObjects.h"
#include "content/Audio.h"
#include "content/Game.h"
#include "content/SceneExtras.h"
#include "frontend/LoadingFill.h"
#include "frontend/LvlObj.h"
#include "frontend/LvlSlct.h"
#include "frontend/Mainmenu.h"
#include "frontend/TypeWriterEffect.h"
#include "frontend/ads/AdmobNativeController.h"
#include "frontend/ads/Levelselectionprefab.h"
#include "frontend/ads/MainMenuadloader.h"
#include "platform/Canvas.h"

namespace qzcontent {

namespace {

// A button named after the handler it is bound to.
template <class T>
eng::Button& AddButton(eng::Object& parent, const std::string& name, const eng::Ref<T>& target,
                       void (T::*handler)()) {
    auto& b = parent.CreateChild(name).AddComponent<eng::Button>();
    b.onClick.Bind(target, handler);
    return b;
}

eng::Ref<eng::Slider> AddVolumeSlider(eng::Object& panel, const std::string& name,
                                      const eng::Ref<Mainmenu>& menu) {
    auto& slider = panel.CreateChild(name).AddComponent<eng::Slider>();
    slider.SetValueWithoutNotify(1.0f);
    slider.onValueChanged.AddListener(menu, [menu](float) { menu->Change_Sound(); });
    return slider.self<eng::Slider>();
}

eng::Ref<LvlObj> AddLevelButton(eng::Object& levelPanel, int index) {
    eng::Object& o = levelPanel.CreateChild("SelectLevel_" + std::to_string(index));
    auto& button = o.AddComponent<eng::Button>();
    auto& level = o.AddComponent<LvlObj>();
    level.btnLevel = button.self<eng::Button>();
    std::string n = "_" + std::to_string(index);
    level.play = o.CreateChild("play" + n).ref();
    level.lockobj = o.CreateChild("lockobj" + n).ref();
    level.complete = o.CreateChild("complete" + n).ref();
    level.play->SetActive(false);
    level.complete->SetActive(false);
    return level.self<LvlObj>();
}

// A level panel with its grid: back to the mode choice, settings, the reward button and one
// button per level template of the mode.
void BuildLevelPanel(eng::Object& panel, int levels, const eng::Ref<Mainmenu>& menu,
                     const eng::Ref<eng::Object>& loading) {
    AddButton(panel, "Back_Level", menu, &Mainmenu::Back_Level);
    AddButton(panel, "Setting", menu, &Mainmenu::Setting);
    eng::Object& gridObject = panel.CreateChild("LvlSlct");
    auto& grid = gridObject.AddComponent<LvlSlct>();
    auto gridRef = grid.self<LvlSlct>();
    AddButton(gridObject, "WatchAd", gridRef, &LvlSlct::WatchAd);
    AddButton(gridObject, "backtolevel", gridRef, &LvlSlct::backtolevel);
    eng::Object& levelPanel = gridObject.CreateChild("LevelPanel");
    grid.LevelPanel = levelPanel.ref();
    grid.LoadingPanel = loading;
    for (int i = 0; i < levels; ++i)
        grid.allLevelObj.push_back(AddLevelButton(levelPanel, i));
    AddIconPanel(panel, "AdIcon_" + panel.name);
    panel.AddComponent<Levelselectionprefab>();  // each time the grid opens
}

eng::Ref<eng::Object> AddPanel(eng::Object& canvas, const std::string& name, bool shown = false) {
    eng::Object& p = canvas.CreateChild(name);
    p.SetActive(shown);
    return p.ref();
}

// The loading panel's bar, label and stage pictures, filled while the gameplay scene's 4 s wait
// runs (125 steps of 0.016 s; each step waits at least one frame, so about 2.1 s at 60 frames
// per second and 4.2 s at 30), and a typed tip.
void BuildLoadingPanel(eng::Object& panel) {
    auto& fill = panel.AddComponent<LoadingFill>();
    fill.delay = 0.016f;
    fill.fillimg = panel.CreateChild("LoadingBar").AddComponent<eng::Image>().self<eng::Image>();
    fill.loading_text =
        panel.CreateChild("LoadingText").AddComponent<eng::Text>().self<eng::Text>();
    for (int i = 0; i < 5; ++i) {
        eng::Object& stage = panel.CreateChild("LoadingStage_" + std::to_string(i));
        stage.AddComponent<eng::Image>();
        stage.SetActive(false);
        fill.Loading_T[i] = stage.ref();
    }
    eng::Object& tip = panel.CreateChild("LoadingTip");
    tip.AddComponent<eng::Text>();
    tip.AddComponent<TypeWriterEffect>().message = "Tip: the camera button shows the site";
}

// The menu opened at its main panel, or, for the level grids' own back button, at the mode
// choice (the day or night choice was made on the way to the grid).
void BuildMenu(eng::Scene& s, bool atModeChoice) {
    // A scene of its own may carry an audio manager; the kept one wins and this copy goes.
    AddAudioManager(s);
    s.Root("MainMenuadloader").AddComponent<MainMenuadloader>();
    auto& menu = s.Root("Mainmenu").AddComponent<Mainmenu>();
    auto m = menu.self<Mainmenu>();
    eng::Object& canvas = s.Root("Canvas");
    canvas.AddComponent<eng::Canvas>();

    menu.mainMenu = AddPanel(canvas, "mainMenu", !atModeChoice);
    menu.SettingPanel = AddPanel(canvas, "SettingPanel");
    menu.ExitPanel = AddPanel(canvas, "ExitPanel");
    menu.Eniverment_Panl = AddPanel(canvas, "Eniverment_Panl");
    menu.Mode_Panl = AddPanel(canvas, "Mode_Panl", atModeChoice);
    menu.Construction_Level = AddPanel(canvas, "Construction_Level");
    menu.Parking_Levl = AddPanel(canvas, "Parking_Levl");
    menu.Loading = AddPanel(canvas, "Loading");
    menu.Loading->AddComponent<AdmobNativeController>();  // a medium rectangle while loading
    BuildLoadingPanel(*menu.Loading);

    eng::Object& main = *menu.mainMenu;
    menu.TotalScore = main.CreateChild("TotalScore").AddComponent<eng::Text>().self<eng::Text>();
    AddButton(main, "Play", m, &Mainmenu::Play);
    AddButton(main, "Setting", m, &Mainmenu::Setting);
    AddButton(main, "Back", m, &Mainmenu::Back);
    AddButton(main, "MoreGame", m, &Mainmenu::MoreGame);
    AddButton(main, "Rateus", m, &Mainmenu::Rateus);
    AddButton(main, "Privacy", m, &Mainmenu::Privacy);
    AddButton(main, "Install", m, &Mainmenu::Install);
    AddIconPanel(main, "AdIcon_mainMenu");

    eng::Object& settings = *menu.SettingPanel;
    menu.musicSlider = AddVolumeSlider(settings, "musicSlider", m);
    menu.SoundSlider = AddVolumeSlider(settings, "SoundSlider", m);
    AddButton(settings, "SaveSettingAndBack", m, &Mainmenu::SaveSettingAndBack);

    AddButton(*menu.ExitPanel, "Yes", m, &Mainmenu::Yes);
    AddButton(*menu.ExitPanel, "No", m, &Mainmenu::No);

    AddButton(*menu.Eniverment_Panl, "Day", m, &Mainmenu::Day);
    AddButton(*menu.Eniverment_Panl, "Night", m, &Mainmenu::Night);
    AddButton(*menu.Eniverment_Panl, "Back_Eniverment", m, &Mainmenu::Back_Eniverment);

    eng::Object& mode = *menu.Mode_Panl;
    AddButton(mode, "Next_Construction", m, &Mainmenu::Next_Construction);
    AddButton(mode, "OpenWorld", m, &Mainmenu::OpenWorld);
    AddButton(mode, "Next_Parking", m, &Mainmenu::Next_Parking);
    AddButton(mode, "Back_Mod", m, &Mainmenu::Back_Mod);
    AddButton(mode, "Setting", m, &Mainmenu::Setting);

    BuildLevelPanel(*menu.Construction_Level, kConstructionLevelCount, m, menu.Loading);
    BuildLevelPanel(*menu.Parking_Levl, kParkingLevelCount, m, menu.Loading);
    AddRatingPrompt(s, canvas, main);
}

}  // namespace

void BuildMainMenuScene(eng::Scene& s) {
    BuildMenu(s, false);
}

void BuildModeScene(eng::Scene& s) {
    BuildMenu(s, true);
}

}  // namespace qzcontent
