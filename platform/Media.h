#pragma once
// Audio sources, animators, renderers, particle systems, render settings and quality settings.
// Every call is recorded in order (Engine::record) so tests can read what happened.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {

// A clip is an asset name; an empty name is no clip.
struct AudioClip {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
};

class AudioSource : public Component {
  public:
    AudioClip clip;
    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
    // Scene setting: the source plays its clip at the start pass after it awakes, so a copy
    // destroyed in its Awake frame never plays.
    bool playOnAwake = false;
    void Start() override;
    void Play();
    void Stop();
    // Plays over whatever is playing; does not change isPlaying.
    void PlayOneShot(const AudioClip& c, float volumeScale = 1.0f);
    // False once `clip` is changed: giving a playing source another clip stops it.
    bool isPlaying() const { return playing_ && playingClip_ == clip.name; }
    int oneShots() const { return oneShots_; }

  private:
    bool playing_ = false;
    std::string playingClip_;
    int oneShots_ = 0;
};

class Animator : public Component {
  public:
    void SetTrigger(const std::string& name);
    void Play(const std::string& state);
    void SetBool(const std::string& name, bool v);
    // Enabling the component starts its animation: recorded as "animator NAME enabled".
    void OnEnable() override;
    float speed = 1.0f;
    std::vector<std::string> triggers;  // every trigger set, in order
};

class Renderer : public Component {
  public:
    std::string material;
};

class ParticleSystem : public Component {
  public:
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }

  private:
    bool playing_ = false;
};

// A view into the scene; the shown one is the active one.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // degrees
};

class Light : public Component {
  public:
    float intensity = 1.0f;
};

struct RenderSettings {
    std::string skybox;
    float ambientIntensity = 1.0f;
    void SetSkybox(const std::string& s);
    void SetAmbientIntensity(float v);
};

// Values of QualitySettings::shadows and anisotropicFiltering.
enum ShadowQuality { kShadowsDisable = 0, kShadowsHardOnly = 1, kShadowsAll = 2 };
enum AnisotropicFiltering { kAnisoDisable = 0, kAnisoEnable = 1, kAnisoForceEnable = 2 };

struct QualitySettings {
    int level = 0;
    int mipmapLimit = 0;
    int antiAliasing = 0;
    int shadows = 0;
    int anisotropicFiltering = 0;
    int targetFrameRate = -1;
    void SetQualityLevel(int l, bool applyExpensiveChanges);
    void SetMipmapLimit(int v);
    void SetAntiAliasing(int v);
    void SetShadows(int v);
    void SetAnisotropicFiltering(int v);
    void SetTargetFrameRate(int v);
    void UnloadUnusedAssets();
    void CollectGarbage();
};

}  // namespace eng
