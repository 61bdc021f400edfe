#pragma once
// The banner and medium-rectangle views of both ad networks that are on screen now.
#include <string>
#include <vector>

namespace qzhost {

// One line per view on screen, "NETWORK FORMAT POSITION": "mediation banner top-center",
// "second mrec bottom-left"; the mediation network's first.
std::vector<std::string> AdViewsOnScreen();

}  // namespace qzhost
