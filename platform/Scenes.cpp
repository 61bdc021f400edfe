// Scenes: a build list of (index, name, builder). Single loads take effect at the end of the
// frame; a load requested while one is being applied waits for the end of the next frame.
#include <algorithm>

#include "platform/Engine.h"

namespace eng {

Object& Scene::Add(ObjectPtr root) {
    Object& r = *root;
    root->parent_ = nullptr;
    root->sceneId_ = id;
    roots_.Add(std::move(root));
    r.RefreshActive();
    // While the builder runs live_ is still false, so roots added then are attached together by
    // BuildScene; later ones join at once.
    if (Engine::Running() && E().SceneById(id) == this && live_) E().Op([&] { E().OnAttached(r); });
    return r;
}

void Engine::AddToBuild(int index, const std::string& name, SceneBuilder builder) {
    // An entry with the same index or the same name is replaced, so both stay unique; one call can
    // displace two entries.
    std::erase_if(build_, [&](const BuildEntry& b) { return b.index == index || b.name == name; });
    build_.push_back({index, name, std::move(builder)});
}

const Engine::BuildEntry* Engine::FindBuild(const std::string& name) const {
    for (auto& b : build_)
        if (b.name == name) return &b;
    return nullptr;
}

const Engine::BuildEntry* Engine::FindBuild(int index) const {
    for (auto& b : build_)
        if (b.index == index) return &b;
    return nullptr;
}

int Engine::BuildIndexOf(const std::string& name) const {
    auto* b = FindBuild(name);
    return b ? b->index : -1;
}

void Engine::LoadScene(const std::string& name) {
    auto* b = FindBuild(name);
    if (!b) {
        LogError("Scene '" + name + "' couldn't be loaded because it is not in the build list");
        return;
    }
    pendingSingle_.push_back({b->index});
}

void Engine::LoadScene(int buildIndex) {
    if (!FindBuild(buildIndex)) {
        LogError("Scene with build index " + std::to_string(buildIndex) +
                 " couldn't be loaded because it is not in the build list");
        return;
    }
    pendingSingle_.push_back({buildIndex});
}

void Engine::LoadSceneAdditive(const std::string& name) {
    if (!FindBuild(name)) {
        LogError("Scene '" + name + "' couldn't be loaded because it is not in the build list");
        return;
    }
    // Loads and unloads share one queue, which keeps their order of request.
    pendingAdditive_.push_back({true, name});
}

// The name is not checked here, since a load queued earlier may still bring the scene in;
// ApplyPendingScenes warns if it is absent.
void Engine::UnloadScene(const std::string& name) {
    pendingAdditive_.push_back({false, name});
}

void Engine::LoadSceneNow(const std::string& name) {
    auto* b = FindBuild(name);
    if (!b) throw UsageError("scene '" + name + "' is not in the build list");
    LoadSceneNow(b->index);
}

void Engine::LoadSceneNow(int buildIndex) {
    if (!FindBuild(buildIndex))
        throw UsageError("no scene with build index " + std::to_string(buildIndex));
    Op([&] {
        // Runs backwards because each unload erases from scenes_, and stops before slot 0, which
        // stays: with three scenes it unloads 2, then 1.
        for (size_t i = scenes_.size(); i-- > 1;)
            UnloadSceneNow(*scenes_[i]);
        BuildScene(buildIndex, false);
    });
}

Scene* Engine::SceneById(int id) {
    for (auto& s : scenes_)
        if (s->id == id) return s.get();
    return nullptr;
}

Scene* Engine::activeScene() {
    return SceneById(activeSceneId_);
}

std::string Engine::activeSceneName() const {
    for (auto& s : scenes_)
        if (s->id == activeSceneId_) return s->name;
    return "";
}

int Engine::activeSceneIndex() const {
    for (auto& s : scenes_)
        if (s->id == activeSceneId_) return s->buildIndex;
    return -1;
}

bool Engine::IsLoaded(const std::string& name) const {
    // Slot 0 is skipped, so its scene is not reported as loaded.
    for (size_t i = 1; i < scenes_.size(); ++i)
        if (scenes_[i]->name == name) return true;
    return false;
}

std::vector<std::string> Engine::loadedSceneNames() const {
    std::vector<std::string> out;
    for (size_t i = 1; i < scenes_.size(); ++i)
        out.push_back(scenes_[i]->name);
    return out;
}

// buildIndex must be in the build list, because the entry is used without a test.
Scene& Engine::BuildScene(int buildIndex, bool additive) {
    const BuildEntry* b = FindBuild(buildIndex);
    auto s = std::make_unique<Scene>();
    s->name = b->name;
    s->buildIndex = b->index;
    s->id = nextSceneId_++;
    Scene& scene = *s;
    scenes_.push_back(std::move(s));
    // Set before the builder runs, so the new scene is already the active one there.
    if (!additive) activeSceneId_ = scene.id;
    ++sceneLoads_;
    trace.Add(TraceKind::Scene, scene.name);
    // The builder wires the whole scene; only then does anything awake.
    Guard([&] { b->builder(scene); });
    scene.live_ = true;
    // The roots are copied as references first, because attaching runs game code that can change
    // roots_.
    std::vector<Ref<Object>> roots;
    for (auto& r : scene.roots_.view())
        roots.push_back(r->ref());
    // An earlier Awake may have kept or re-parented a later root: it still joins the world (and
    // awakes) here unless it already did.
    for (auto& r : roots)
        if (r && !r->inWorld()) OnAttached(*r);
    return scene;
}

void Engine::UnloadSceneNow(Scene& s) {
    // Kept in a local because erasing the scene below destroys s.
    int id = s.id;
    std::vector<Ref<Object>> roots;
    for (auto& r : s.roots_.view())
        roots.push_back(r->ref());
    // Destroying one root may move a later one to another scene; the id test spares it.
    for (auto& r : roots)
        if (r && r->sceneId_ == id) DestroyNow(*r);
    FlushDestroy();
    std::erase_if(scenes_, [&](auto& p) { return p->id == id; });
    if (activeSceneId_ == id) activeSceneId_ = -1;
}

void Engine::ApplyPendingScenes() {
    // Both queues are emptied before the work starts, so requests made by builders or Awake wait
    // for the next call.
    auto single = std::move(pendingSingle_);
    pendingSingle_.clear();
    auto additive = std::move(pendingAdditive_);
    pendingAdditive_.clear();
    applyingLoad_ = true;
    if (!single.empty()) {
        // A single load replaces every scene, additive ones included; kept objects stay.
        for (size_t i = scenes_.size(); i-- > 1;)
            UnloadSceneNow(*scenes_[i]);
        FlushDestroy();
        // Only the last request counts: after loads of 1, 2 and 3 only 3 is built.
        BuildScene(single.back().index, false);
        FlushDestroy();
    }
    // Runs after the single load, in order of request, so an unload can remove a scene that an
    // earlier request in the same batch loaded.
    for (auto& [load, name] : additive) {
        if (load) {
            // Looked up again, because the build list may have changed since the request.
            if (auto* b = FindBuild(name)) BuildScene(b->index, true);
        } else {
            // If a scene was loaded twice under one name, the oldest copy goes.
            auto it = std::find_if(scenes_.begin() + 1, scenes_.end(),
                                   [&n = name](auto& p) { return p->name == n; });
            if (it == scenes_.end())
                LogWarning("Scene '" + name + "' is not loaded and cannot be unloaded");
            else
                UnloadSceneNow(**it);
        }
        FlushDestroy();
    }
    applyingLoad_ = false;
}

}  // namespace eng
