#pragma once
// The legacy named input axes ("Horizontal", "Vertical"). A headless device has no keyboard or
// stick, so the values are whatever a test or the host set; an axis never set reads 0.
#include <string>

namespace eng::Input {

float GetAxis(const std::string& name);
// Clamped to [-1, 1]; holds until set again or the next run.
void SetAxis(const std::string& name, float value);

}  // namespace eng::Input
