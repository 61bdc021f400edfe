/*
 * Builds the audio manager with a music and a sound source as children, and gives it refs to both
 * along with its clips by name.
 */
#include "content/Audio.h"

#include "core/AudioManager.h"

namespace qzcontent {

eng::Object& AddAudioManager(eng::Scene& s) {
    eng::Object& root = s.Root("AudioManager");
    auto& am = root.AddComponent<QZ::AudioManager>();
    auto& music = root.CreateChild("musicSource").AddComponent<eng::AudioSource>();
    // The menus' music until the gameplay scene first switches it.
    music.clip = {"menuMusic"};
    music.loop = true;
    music.playOnAwake = true;
    auto& sound = root.CreateChild("soundSource").AddComponent<eng::AudioSource>();
    am.musicSource = music.self<eng::AudioSource>();
    am.soundSource = sound.self<eng::AudioSource>();
    am.buttonClickClip = {"buttonClick"};
    am.winClip = {"win"};
    am.failClip = {"fail"};
    am.gamePlayClip = {"gamePlayMusic"};
    // Same clip name as the music source starts with above; change the two together.
    am.gameClip = {"menuMusic"};
    return root;
}

}  // namespace qzcontent
