/*
 * Turns drag events into a per-frame look delta: events store their movement and Update hands it
 * on to the static LookDelta, which a new run resets.
 */
#include "gameplay/TouchCameraDrag.h"

#include "platform/NewRun.h"

eng::Vec2 TouchCameraDrag::LookDelta{0, 0};
static eng::NewRunHook resetLookDelta([] { TouchCameraDrag::LookDelta = {0, 0}; });

namespace {
// Movements this short are finger jitter, not a drag.
constexpr float kMinDragPixels = 0.01f;
}  // namespace

void TouchCameraDrag::OnBeginDrag(const eng::PointerEvent&) {
    _dragging = true;
    LookDelta = {0, 0};
    _frameDelta = {0, 0};
}

void TouchCameraDrag::OnDrag(const eng::PointerEvent& e) {
    _frameDelta = e.delta;
    LookDelta = glm::length(_frameDelta) > kMinDragPixels ? _frameDelta : eng::Vec2(0, 0);
}

void TouchCameraDrag::OnEndDrag(const eng::PointerEvent&) {
    _dragging = false;
    LookDelta = {0, 0};
}

void TouchCameraDrag::Update() {
    LookDelta = _dragging ? _frameDelta : eng::Vec2(0, 0);
    // Cleared after publishing, so a finger that rests without new events yields zero at the next
    // Update.
    _frameDelta = {0, 0};
}

void TouchCameraDrag::OnDisable() {
    // An area without a drag of its own leaves the shared delta as it is.
    if (!_dragging) return;
    _dragging = false;
    _frameDelta = {0, 0};
    LookDelta = {0, 0};
}
