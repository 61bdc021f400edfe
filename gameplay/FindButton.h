#pragma once
// Components built from templates at run time bind themselves to UI buttons of the scene by the
// buttons' object names.
#include <string>

#include "platform/Ui.h"

// The first button of any loaded scene or kept object whose object name equals name exactly,
// inactive buttons included. A miss logs the warning "Button not found: <name>" and returns null.
eng::Ref<eng::Button> FindButton(const std::string& name);
