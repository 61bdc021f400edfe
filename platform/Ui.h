#pragma once
// UI elements. Panels are plain objects switched on and off. A UiEvent keeps the handlers bound
// in the scene (persistent) apart from listeners added by code: code can remove only its own.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"

namespace eng {

using ListenerId = uint64_t;

template <class... A>
class UiEvent {
  public:
    // Scene-bound handler (what an editor would have wired). Not removable by code.
    template <class T>
    void Bind(const Ref<T>& owner, void (T::*method)(A...)) {
        persistent_.push_back(
            {owner.anchor(), 0, [owner, method](A... a) { (owner.deref().*method)(a...); }});
    }
    // Scene-bound handler with a fixed argument (a button that passes a level index).
    template <class T, class X>
    void BindArg(const Ref<T>& owner, void (T::*method)(X), X arg) {
        persistent_.push_back(
            {owner.anchor(), 0, [owner, method, arg](A...) { (owner.deref().*method)(arg); }});
    }
    // Code-added listener; skipped once its owner is destroyed.
    template <class T>
    ListenerId AddListener(const Ref<T>& owner, std::function<void(A...)> fn) {
        ListenerId id = ++nextId_;
        listeners_.push_back({owner.anchor(), id, std::move(fn)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const H& h) { return h.id == id; });
    }
    // Removes every code-added listener; scene-bound handlers stay.
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    int persistentCount() const { return static_cast<int>(persistent_.size()); }
    // True when an Invoke would call anything: a handler or listener whose owner still lives.
    bool HasLiveHandler() const {
        auto live = [](const H& h) { return h.owner && h.owner->alive(); };
        return std::any_of(persistent_.begin(), persistent_.end(), live) ||
               std::any_of(listeners_.begin(), listeners_.end(), live);
    }
    // Scene-bound handlers first, then listeners, each a guarded call, over a snapshot.
    void Invoke(A... args) {
        auto all = persistent_;
        all.insert(all.end(), listeners_.begin(), listeners_.end());
        AsOneCall([&] {
            for (auto& h : all) {
                if (!h.owner || !h.owner->alive()) continue;
                GuardedCall([&] { h.fn(args...); });
            }
        });
    }

  private:
    struct H {
        std::shared_ptr<Anchor> owner;
        ListenerId id;
        std::function<void(A...)> fn;
    };
    std::vector<H> persistent_, listeners_;
    ListenerId nextId_ = 0;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

class Text : public Component {
  public:
    std::string text;
    Color color;
};

class Image : public Component {
  public:
    std::string sprite;  // sprite name; empty for none
    Color color;
    float fillAmount() const { return fill_; }
    // Stored as a 32-bit float clamped to [0, 1].
    void SetFillAmount(float v) { fill_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

  private:
    float fill_ = 1.0f;
};

// Texture is an engine texture name; width/height are set when image bytes are loaded.
struct Texture {
    std::string name;
    int width = 0, height = 0;
    explicit operator bool() const { return width > 0 || !name.empty(); }
};

class RawImage : public Component {
  public:
    Texture texture;
};

class CanvasGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    void SetAlpha(float v) { alpha_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    bool interactable = true;

  private:
    float alpha_ = 1.0f;
};

class Slider : public Component {
  public:
    float minValue = 0, maxValue = 1;
    float value() const { return value_; }
    // Clamps to [minValue, maxValue] and raises onValueChanged when the value changes.
    void SetValue(float v);
    // Sets without raising onValueChanged.
    void SetValueWithoutNotify(float v);
    UiEvent<float> onValueChanged;

  private:
    float value_ = 0;
};

class Button : public Component {
  public:
    bool interactable = true;
    UiEvent<> onClick;
    // A press and a release on the button make a click, as a finger tap does.
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

  private:
    bool pressed_ = false;
};

// Sends pointer and drag events to the components of an object; used by tests and the host.
class UiDriverError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// All buttons of every loaded scene (including the kept objects), inactive ones too, in a
// deterministic order: scenes in load order, objects depth first.
std::vector<Ref<Button>> AllButtons();
// The first button (in AllButtons order) whose object has this name, inactive ones included.
Ref<Button> FindButtonByName(const std::string& name);

// What a player can do. Each throws UiDriverError with a clear message when the target is
// missing, hidden or disabled, so tests cannot pass through states a player cannot reach.
void Click(const std::string& buttonName);
// The button Click(buttonName) reaches: the first so named that is active in the hierarchy
// (null when there is none); Click refuses it when it is not interactable.
Ref<Button> ClickTarget(const std::string& buttonName);
void PointerDown(const std::string& objectName);
void PointerUp(const std::string& objectName);
// A whole drag at once: begin, one move by delta, end.
void Drag(const std::string& objectName, Vec2 delta);
// A drag held over several frames, one event at a time.
void BeginDrag(const std::string& objectName);
// The pointer moved by delta screen pixels since the previous event.
void DragBy(const std::string& objectName, Vec2 delta);
void EndDrag(const std::string& objectName);
// Active, interactable buttons (names), in AllButtons order.
std::vector<std::string> VisibleButtons();

}  // namespace eng
