#pragma once
// The main menu. (Only what the audio manager reads is here so far.)
#include "platform/Component.h"
#include "platform/Ui.h"

class Mainmenu : public eng::Component {
  public:
    static eng::Ref<Mainmenu> instance;
    eng::Ref<eng::Slider> musicSlider;
    eng::Ref<eng::Slider> SoundSlider;
};
