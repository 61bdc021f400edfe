/*
 * Walks child indices down from a template's root and throws at the first path that leads nowhere.
 */
#include "content/ChildPaths.h"

#include "platform/Failure.h"

namespace qzcontent {

std::string PathText(const ChildPath& path) {
    std::string s;
    for (int i : path) {
        if (!s.empty()) s += '/';
        s += std::to_string(i);
    }
    return s;
}

namespace {
bool HasPath(const eng::Object& root, const ChildPath& path) {
    const eng::Object* o = &root;
    for (int i : path) {
        // Checked before child(i) is called: path 3/1 needs four children on the root and two on
        // the fourth. An empty path always passes.
        if (i < 0 || i >= o->childCount()) return false;
        o = &o->child(i);
    }
    return true;
}
}  // namespace

void RequireChildPaths(const eng::Object& root, const std::vector<ChildPath>& paths,
                       const std::string& what) {
    for (auto& p : paths)
        if (!HasPath(root, p)) throw eng::UsageError(what + " lacks child path " + PathText(p));
}

}  // namespace qzcontent
