#pragma once
// A level grid: one button per level of the selected mode, marked complete, playable or locked
// from that mode's stored progress. Built once, at its first frame; the menu sets the mode
// before it shows the grid's panel, so the grid must sit in that (first hidden) panel.
#include <string>
#include <vector>

#include "frontend/LvlObj.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

class LvlSlct : public eng::Component {
  public:
    // The grid created last; the clicks of level buttons no grid has marked go to it.
    static eng::Ref<LvlSlct> instance;

    std::vector<eng::Ref<LvlObj>> allLevelObj;  // position i is the level with index i
    eng::Ref<eng::Object> LevelPanel;
    eng::Ref<eng::Object> LoadingPanel;

    void Awake() override;
    void Start() override;

    void UnlockLevels();
    void SelectLevel(int index);
    void Watch_Vedio();
    void backtolevel();
    void WatchAd();  // +100 score; shows no ad
    // Loads with the level already selected; the number is not used.
    void LevelSelect(int No);

  private:
    static std::string UnlockKey();
    eng::Routine LoadLevel();
};
