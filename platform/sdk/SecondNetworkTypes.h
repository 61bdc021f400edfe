#pragma once
// Values the second ad network's SDK hands to the game with its events: the paid value of an
// impression, the response information of a served ad, and load and show errors. Shared by its
// banner views (SecondNetworkSdk.h) and its full-screen ads (SecondNetworkFullScreen.h).
#include <cstdint>
#include <string>

namespace sdk::second {

enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
// "Unknown", "Estimated", "PublisherProvided", "Precise".
const char* PrecisionName(PrecisionType p);

// The paid value of one impression.
struct AdValue {
    int64_t micros = 0;  // value in millionths of the currency unit
    std::string currencyCode;
    PrecisionType precision = PrecisionType::Unknown;
};

// What the SDK tells about the ad network that served an ad.
struct ResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName;
};

// A failed load or show.
struct AdError {
    int code = 0;
    std::string message;
};

// A plain ad request; the game adds nothing to it.
struct AdRequest {};

}  // namespace sdk::second
