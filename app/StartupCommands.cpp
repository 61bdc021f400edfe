// Script commands of the start-up: the status the consent SDK reports.
#include <utility>

#include "app/Host.h"
#include "platform/sdk/Consent.h"

namespace qzhost {

QZ_HOST_COMMAND("consent",
                "consent unknown|not-required|required|obtained   the status the consent SDK "
                "reports from now on",
                1, 1, [](CommandArgs& a) {
                    using S = sdk::ConsentStatus;
                    // Names are compared exactly, case included. A new status needs an entry here
                    // and a mention in both the help text and the error text.
                    static const std::pair<const char*, S> kNames[] = {
                        {"unknown", S::Unknown},
                        {"not-required", S::NotRequired},
                        {"required", S::Required},
                        {"obtained", S::Obtained}};
                    // Setting the status also leaves the command, so the throw below is reached
                    // only when no name matched, and a wrong word leaves the reported status as it
                    // was.
                    for (auto& [name, status] : kNames)
                        if (a.at(0) == name) return sdk::Consent().Set(status);
                    throw ScriptError(
                        "consent takes unknown, not-required, required or obtained, "
                        "not '" +
                        a.at(0) + "'");
                });

}  // namespace qzhost
