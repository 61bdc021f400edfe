/*
 * Holds the one set of installed packages and replaces it through a NewRunHook.
 */
#include "platform/sdk/InstalledApps.h"

#include "platform/NewRun.h"

namespace sdk {

static InstalledApps g_apps;
static eng::NewRunHook resetApps([] { g_apps = InstalledApps(); });

InstalledApps& Apps() {
    return g_apps;
}

}  // namespace sdk
