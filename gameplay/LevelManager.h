#pragma once
// Starts the level chosen by the selection state from the scene's level templates: creates it,
// switches the environment, camera and controls, and plays its cut-scene or starts its vehicles.
#include <vector>

#include "gameplay/LevelInfo.h"
#include "platform/Component.h"
#include "platform/Resources.h"

class LevelManager : public eng::Component {
  public:
    std::vector<eng::Template> Relway;     // mode Construction
    std::vector<eng::Template> Parking;    // mode Parking
    std::vector<eng::Template> OpenWorld;  // mode OpenWorld; counted, never started by the game
    eng::Ref<LevelInfo> currentLevel;

    // Logs "Level not found!" and changes nothing when the selection has no template.
    void LevelStart();
    // Templates of the selected mode (0 for an unknown mode).
    int GetSelectedLevelCount() const;
    // Successful level starts in this scene load; tells one level load from the next.
    int levelLoads() const { return levelLoads_; }

  private:
    const std::vector<eng::Template>* SelectedTemplates() const;
    void SpawnEnvironment();
    void HandleEnvironment();
    // Ends the cut-scene of whichever level is current when the wait is over.
    eng::Routine Dlay_CutScne(int seconds);
    // Switches the child path on in every slot's vehicle that has children; a vehicle lacking
    // the deeper path raises the engine's index failure.
    void SwitchOnVehicles(std::initializer_list<int> path);
    int levelLoads_ = 0;
};
