/*
 * Turns the object each frame by speed times frame time: 100 degrees per second over 0.02 s is 2
 * degrees.
 */
#include "gameplay/BrushRotate.h"

#include "platform/Engine.h"

void BrushRotate::Start() {
    StartCoroutine(Spin());
}

eng::Routine BrushRotate::Spin() {
    while (true) {
        transform().Rotate(rotationSpeed * eng::E().time.deltaTime());
        co_await eng::NextFrame{};
    }
}
