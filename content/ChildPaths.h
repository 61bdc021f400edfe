#pragma once
// Checks that a built template has the child objects the game switches by index, so that an
// authoring slip fails when the template is built, naming the template and the missing path,
// instead of failing mid-level.
#include <string>
#include <vector>

#include "platform/Object.h"

namespace qzcontent {

using ChildPath = std::vector<int>;

// "3/1/0"
std::string PathText(const ChildPath& path);
// Throws eng::UsageError "<what> lacks child path <path>" for the first missing path.
void RequireChildPaths(const eng::Object& root, const std::vector<ChildPath>& paths,
                       const std::string& what);

}  // namespace qzcontent
