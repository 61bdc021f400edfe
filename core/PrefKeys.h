#pragma once
// Every preference key of the game. Ints unless noted; a key never written reads as 0.

namespace QZ::PrefKeys {

inline constexpr const char* UnlockLevelPrefix = "UnlockLevel_";  // + mode name; completed levels
inline constexpr const char* LevelScore = "LevelScore";
inline constexpr const char* TimeMode = "TimeMode";      // 0 day, anything else night
inline constexpr const char* Controller = "Controller";  // 1 touch buttons, 0 steering wheel
inline constexpr const char* PLAYERIndex = "PLAYERIndex";
inline constexpr const char* COLOURIndex = "COLOURIndex";
inline constexpr const char* MusicMuted = "MusicMuted";
inline constexpr const char* Rateus = "Rateus";
inline constexpr const char* GDPRConsentAd = "GDPRConsentAd";
inline constexpr const char* Skip_Button = "Skip_Button";
inline constexpr const char* tROASPrefix = "tROAS";  // + ad format; string (decimal text)
inline constexpr const char* tROASBANNER = "tROASBANNER";
inline constexpr const char* tROASAppOpen = "tROASAppOpen";
inline constexpr const char* Low = "Low";
inline constexpr const char* Medium = "Medium";
inline constexpr const char* High = "High";
inline constexpr const char* VeryHigh = "VeryHigh";
inline constexpr const char* CheckingStart = "CheckingStart";

}  // namespace QZ::PrefKeys
