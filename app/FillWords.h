#pragma once
// The words the ad steering commands share: how a stand-in answers loads, for all its formats or
// for one of them ("second-ads fill", "second-views nofill banner").
#include <string>

#include "app/Host.h"
#include "platform/sdk/MediationStandIn.h"

namespace qzhost {

// fill, nofill or manual; anything else fails naming the command.
sdk::FillMode ParseFillMode(const std::string& command, const std::string& word);

// Sets the fill of every format ("all") or of the one `parse` reads from `which`.
template <class StandIn, class Parse>
void ApplyFillTo(StandIn& standIn, sdk::FillMode mode, const std::string& which, Parse parse) {
    if (which == "all")
        standIn.SetFillAll(mode);
    else
        standIn.SetFill(parse(which), mode);
}

}  // namespace qzhost
