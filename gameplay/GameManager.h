#pragma once
// The gameplay scene's controller: scene start (music, free roam or level, lighting), the
// panels and scene objects the level, vehicle and tool components switch, and the in-game
// buttons (complete, fail, restart, next, skip, pause, resume, home, controls, drag, digger).
// One per load of "GamePlay_"; only the statics outlast a reload.
//
// The free-roam operations (break timer, entering and leaving vehicles, missions) are declared
// here with the fields they use and defined in GameManagerOpenWorld.cpp (break timer, missions)
// and PlayerVehicleEnterExit.cpp (entering and leaving vehicles).
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Media.h"
#include "platform/Object.h"
#include "platform/Ui.h"

class LevelManager;

namespace QZ {

class GameManager : public eng::Component {
  public:
    // --- scene references and settings, in the scene's order ---
    eng::Ref<LevelManager> levelManager;
    // The on-foot player's character controller; switched off and on around putting the
    // on-foot player back.
    eng::Ref<eng::Component> characterController;
    // 0 level complete, 1 fail, 2 pause, 3 transition overlay, 4 break panel, 5 second break.
    std::vector<eng::Ref<eng::Object>> Panals;
    // The controller of the running gameplay scene; set at its first frame, never cleared.
    static eng::Ref<GameManager> instance;
    eng::Ref<eng::Object> Rcc_cam;  // the vehicle package's follow camera object
    eng::Ref<eng::Object> Rcc_Con;  // the vehicle package's mobile controls object
    eng::Ref<eng::Object> Digger_Btn;
    eng::Ref<eng::Object> Water_Effect;
    eng::Ref<eng::Object> Eniverment;  // construction levels and free roam
    std::string RoadSkybox;            // skybox material by day
    eng::Ref<eng::Image> nextLevelImage;
    eng::Ref<eng::Text> nextLevelText;
    std::vector<std::string> missionSprites;  // by completed level index
    // By completed level index; its length also counts the levels that have a next level.
    std::vector<std::string> missionTexts;
    eng::Ref<eng::Text> Next_Text;
    int chances = 3;
    eng::Ref<eng::AudioSource> collisionAudio;
    eng::Ref<eng::Object> parking_Image;
    eng::Ref<eng::Object> Parking_Eniverment;
    std::string NightSkybox;
    eng::Ref<eng::Text> chanceText;
    eng::Ref<eng::Object> Glay;
    eng::Ref<eng::Object> D_l;  // the day light
    eng::Ref<eng::Object> Moile_Btn;
    eng::Ref<eng::Object> Dumy_Vehicle;
    eng::Ref<eng::Object> LevelPanel;  // the mission offer panel
    eng::Ref<eng::Object> Mission_ExitBtn;
    eng::Ref<eng::Object> Level_Point;
    eng::Ref<eng::Object> PlayerSpawnPoint;
    eng::Ref<eng::Object> Galy_pos;  // follow point: a child of the on-foot body or the vehicle
    eng::Ref<eng::Object> Dumy_pos;
    eng::Ref<eng::Object> Next_btn;
    eng::Ref<eng::Object> Openworld_Btn;  // replaces Next_btn after construction level index 14
    eng::Ref<eng::Object> Close_Btn;      // the break panel's close button
    int mode = 0;                         // 0 day, anything else night; from "TimeMode"
    float adTime = 45.0f;                 // game seconds between two break panels
    float timer = 0.0f;
    eng::Ref<eng::Object> warningImage;  // shown 5 s before a break
    bool isWarningShown = false;
    bool Driving = false;  // in a vehicle in free roam
    eng::Ref<eng::Object> TPSplayer;
    eng::Ref<eng::Object> Human;
    eng::Ref<eng::Object> HumanCam;
    eng::Ref<eng::Object> Player_Car;
    eng::Ref<eng::Object> FadeImg;
    std::string CarIn;   // interact button picture on foot
    std::string CarOut;  // interact button picture while driving
    // An open-world mission is running; survives reloads of the gameplay scene.
    static bool IsMissionActive;
    // A mission's level is being played in this scene. The flag alone can outlast the mission:
    // a skip past the last level or the level-complete panel's way to free roam reload the
    // scene into free roam with the flag still set.
    bool MissionLevelRunning() const;
    std::vector<eng::Ref<eng::Object>> DummyCars;  // parked copies, by vehicle index
    float dummyOffset = 1.0f;                      // x offset of a parked copy, world units

    // --- scene start and level play ---
    void Start() override;
    // Makes Galy_pos, then Dumy_pos, children of Human at its origin.
    void Player_Child();
    // Starts the completion sequence; once per level load (a second call does nothing).
    void LvlCom();
    void UpdateChanceUI();
    // Panals[index]; a scene with fewer panels raises the engine's index failure.
    eng::Object& Panel(int index) const;
    void Next_Level();
    void skip();
    void ReStart();
    void pasue();
    void Resume();
    void Home();
    void Fail();
    void CntrlChnge();
    void Digger_Down();
    void Btn_Down();
    void Btn_up();

    eng::Routine Dly_com();
    eng::Routine Dly_ReStart();
    eng::Routine dlay_pasue();
    eng::Routine LoadDlyhome();

    // --- free roam (GameManagerOpenWorld.cpp, PlayerVehicleEnterExit.cpp) ---
    // Each frame: the break timer.
    void Update() override;
    // One frame of the break timer; runs only while the selected mode is OpenWorld.
    void BreakTimerStep();
    // Shows the break panel and begins its close-button sequence.
    void OpenBreak();
    eng::Routine BreakCloseSequence();
    // The break panel's close button.
    void CloseBreakPanel();
    eng::Routine dlaypasue();
    void PlayerVehicleEnterExit();
    eng::Routine EnterExitSequence();
    void AcceptMission();
    void DenyMission();
    void Mission_abbord();
    void StartConstructionLevel();
    void StartParkingLevel();

  private:
    void increasetext();  // reward handler of the rewarded video
    eng::Routine Dlay();  // 0.5 s, then CarEnterFunc
    void CarEnterFunc();
    void ResetTPSPlayer();
    void EnterVehicle();
    void LeaveVehicle();
    void SpawnDummyCar(eng::Vec3 position, eng::Quat rotation, int index);

    void NextOrSkip(bool alwaysMoveMode);
    void SetLighting();
    void StartSelected();
    int completedLoad_ = -1;  // level load whose completion sequence ran
};

}  // namespace QZ
