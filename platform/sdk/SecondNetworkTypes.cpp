/*
 * Maps each precision value to a fixed text; Unknown only leaves the switch, so it and numbers
 * outside the enum share the final return.
 */
#include "platform/sdk/SecondNetworkTypes.h"

namespace sdk::second {

const char* PrecisionName(PrecisionType p) {
    switch (p) {
        case PrecisionType::Estimated:
            return "Estimated";
        case PrecisionType::PublisherProvided:
            return "PublisherProvided";
        case PrecisionType::Precise:
            return "Precise";
        case PrecisionType::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace sdk::second
