#pragma once
// The ad configuration: static settings read by every ad class and by the game's analytics gate.
// (Only the members the game reads so far; the ad layer completes the table.)

struct AdIDs {
    static bool Check_Firebase;  // the analytics service is ready
    static bool Ads_Purchase;    // all ads off
    static bool DebugLogs;
};
