#pragma once
// A drag held over several frames, one event at a time (eng::Drag in Ui.h sends a whole drag at
// once). Same checks as the other UI drivers: a missing or hidden object throws UiDriverError.
#include <string>

#include "platform/Math.h"

namespace eng {

void BeginDrag(const std::string& objectName);
// The pointer moved by delta screen pixels since the previous event.
void DragBy(const std::string& objectName, Vec2 delta);
void EndDrag(const std::string& objectName);

}  // namespace eng
