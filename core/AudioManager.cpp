/*
 * Keeps one audio manager alive across scene loads and plays effects and music through its two
 * sources. Awake settles which copy stays; other code then reaches it through Instance. The mute
 * state is written to the preferences, while the volumes are taken from the main menu's sliders.
 */
#include "core/AudioManager.h"

#include "core/PrefKeys.h"
#include "frontend/Mainmenu.h"
#include "platform/Engine.h"
#include "platform/NewRun.h"

namespace QZ {

eng::Ref<AudioManager> AudioManager::Instance;
// Once Instance is null, the next manager to awake takes the role instead of destroying itself.
static eng::NewRunHook resetAudio([] { AudioManager::Instance = nullptr; });

void AudioManager::Awake() {
    if (Instance) {
        eng::E().Destroy(gameObject());
        // Leaves before the lines below, so a duplicate neither replaces Instance nor is kept
        // across loads.
        return;
    }
    Instance = self<AudioManager>();
    eng::E().DontDestroyOnLoad(gameObject());
}

// An empty clip or a missing source means silence, not an error.
void AudioManager::PlaySFX(const eng::AudioClip& clip) {
    if (clip && soundSource) soundSource->PlayOneShot(clip);
}

void AudioManager::SwitchMusic() {
    musicSource->clip = eng::E().activeSceneName() == "GamePlay_" ? gamePlayClip : gameClip;
    musicSource->volume = 1.0f;
    if (!musicSource->isPlaying()) StartCoroutine(StartMusicLater());
}

eng::Routine AudioManager::StartMusicLater() {
    // Real time ignores the time scale, so the music also starts while the game is paused.
    co_await eng::WaitForSecondsRealtime{1.0};
    musicSource->Play();
}

void AudioManager::MusicOn() {
    eng::Log("musicSource.mute + = false");
    musicSource->mute = false;
    eng::E().prefs.SetInt(PrefKeys::MusicMuted, 0);
}

void AudioManager::MusicOff() {
    musicSource->mute = true;
    eng::E().prefs.SetInt(PrefKeys::MusicMuted, 1);
}

// Without a menu or its slider the volume stays as it was.
void AudioManager::OnSoundChanged(float) {
    if (Mainmenu::instance && Mainmenu::instance->SoundSlider && soundSource)
        soundSource->volume = Mainmenu::instance->SoundSlider->value();
}

void AudioManager::OnMusicChanged(float) {
    if (Mainmenu::instance && Mainmenu::instance->musicSlider && musicSource)
        musicSource->volume = Mainmenu::instance->musicSlider->value();
}

void PlayClick() {
    if (AudioManager::Instance) AudioManager::Instance->PlayButtonClick();
}

}  // namespace QZ
