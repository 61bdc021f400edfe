/*
 * Stands in for sound, animation and graphics by bookkeeping: calls update the fields they
 * concern, if any, and append one line of text to the running engine's record. The lines share one
 * list, so their order across objects and settings is the call order.
 */
#include "platform/Media.h"

#include "platform/Engine.h"
#include "platform/Object.h"

namespace eng {

namespace {
// Without a running engine the line is dropped, while the caller's state change still holds.
void Rec(const std::string& s) {
    if (Engine::Running()) E().record.push_back(s);
}
}  // namespace

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    playing_ = true;
    // The name is copied so isPlaying() can notice a later clip change: play "a", set clip to "b",
    // and it returns false.
    playingClip_ = clip.name;
    Rec("audio " + objectName() + " play " + clip.name);
}

void AudioSource::Stop() {
    playing_ = false;
    Rec("audio " + objectName() + " stop");
}

// volumeScale affects neither the count nor the recorded line.
void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
    ++oneShots_;
    (void)volumeScale;
    Rec("audio " + objectName() + " oneshot " + c.name);
}

void Animator::SetTrigger(const std::string& name) {
    triggers.push_back(name);
    Rec("animator " + objectName() + " trigger " + name);
}

void Animator::Play(const std::string& state) {
    Rec("animator " + objectName() + " play " + state);
}

void Animator::SetBool(const std::string& name, bool v) {
    Rec("animator " + objectName() + " bool " + name + "=" + (v ? "1" : "0"));
}

void Animator::OnEnable() {
    Rec("animator " + objectName() + " enabled");
}

void ParticleSystem::Play() {
    playing_ = true;
    Rec("particles " + objectName() + " play");
}

void ParticleSystem::Stop() {
    playing_ = false;
    Rec("particles " + objectName() + " stop");
}

void RenderSettings::SetSkybox(const std::string& s) {
    skybox = s;
    Rec("render skybox " + s);
}

void RenderSettings::SetAmbientIntensity(float v) {
    ambientIntensity = v;
    // std::to_string writes six decimals, so 0.5 is recorded as "render ambient 0.500000".
    Rec("render ambient " + std::to_string(v));
}

// The flag only adds " expensive" to the line, and the other quality fields keep their values
// whatever the level.
void QualitySettings::SetQualityLevel(int l, bool applyExpensiveChanges) {
    level = l;
    Rec("quality level " + std::to_string(l) + (applyExpensiveChanges ? " expensive" : ""));
}
void QualitySettings::SetMipmapLimit(int v) {
    mipmapLimit = v;
    Rec("quality mipmapLimit " + std::to_string(v));
}
void QualitySettings::SetAntiAliasing(int v) {
    antiAliasing = v;
    Rec("quality antiAliasing " + std::to_string(v));
}
void QualitySettings::SetShadows(int v) {
    shadows = v;
    Rec("quality shadows " + std::to_string(v));
}
void QualitySettings::SetAnisotropicFiltering(int v) {
    anisotropicFiltering = v;
    Rec("quality anisotropic " + std::to_string(v));
}
void QualitySettings::SetTargetFrameRate(int v) {
    targetFrameRate = v;
    Rec("quality targetFrameRate " + std::to_string(v));
}
// Nothing is freed here or in CollectGarbage; the record line is the whole effect.
void QualitySettings::UnloadUnusedAssets() {
    Rec("unloadUnusedAssets");
}
void QualitySettings::CollectGarbage() {
    Rec("gc.collect");
}

}  // namespace eng
