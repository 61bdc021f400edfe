#pragma once
// A button component that collects rewards on a counter through the reward hand-off.
#include "platform/Component.h"
#include "platform/Ui.h"

class RewardedVideoCaller : public eng::Component {
  public:
    eng::Ref<eng::Text> Rewardtext;
    int rewardamount = 0;  // this run only

    // Button handler: clears the reward event, subscribes the counter, asks for a video.
    void showvideo();

  private:
    void increasetext();
};
