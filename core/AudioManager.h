#pragma once
// The run's one audio manager: a music source and an effects source. The first one created
// survives every scene load; a later copy destroys its own object when it awakes.
#include "platform/Component.h"
#include "platform/Media.h"
#include "platform/Ui.h"

namespace QZ {

class AudioManager : public eng::Component {
  public:
    static eng::Ref<AudioManager> Instance;

    eng::Ref<eng::Slider> musicSlider;  // written by the main menu; not read here
    eng::Ref<eng::Slider> SoundSlider;
    eng::Ref<eng::AudioSource> soundSource;
    eng::Ref<eng::AudioSource> musicSource;
    eng::AudioClip buttonClickClip;
    eng::AudioClip winClip;
    eng::AudioClip failClip;
    eng::AudioClip gamePlayClip;
    eng::AudioClip gameClip;

    void Awake() override;

    void PlaySFX(const eng::AudioClip& clip);
    void PlayButtonClick() { PlaySFX(buttonClickClip); }
    void PlayWin() { PlaySFX(winClip); }
    void PlayFail() { PlaySFX(failClip); }
    // Gameplay music in "GamePlay_", the other clip elsewhere; volume 1; starts the source 1 s
    // of real time later when it is not playing.
    void SwitchMusic();
    void MusicOn();
    void MusicOff();
    // The argument is ignored: the volumes come from the main menu's sliders.
    void OnSoundChanged(float);
    void OnMusicChanged(float);

  private:
    eng::Routine StartMusicLater();
};

// The click sound every button handler plays, when there is an audio manager.
void PlayClick();

}  // namespace QZ
