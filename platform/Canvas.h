#pragma once
// Marks a UI root. Its direct children are the panels the host's "show" lists.
#include "platform/Component.h"

namespace eng {
class Canvas : public Component {
  public:
    int sortingOrder = 0;
};
}  // namespace eng
