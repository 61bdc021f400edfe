/*
 * Profiles the device and turns the result into global settings. Awake publishes the instance and
 * runs CheckStatus, which matches the model against the built-in lists, tries the memory query and
 * then chooses a tier; ApplyTier copies that tier's row of one table into the quality settings.
 * The outcome is left in AdIDs flags and integer preferences. ChooseTier and MatchModel work from
 * their arguments alone.
 */
#include "ads/MobileQualityManager.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "ads/AdIDs.h"
#include "platform/Engine.h"
#include "platform/NewRun.h"
#include "platform/sdk/AndroidBridge.h"

eng::Ref<MobileQualityManager> MobileQualityManager::Instance;
static eng::NewRunHook resetQualityInstance([] { MobileQualityManager::Instance = {}; });

namespace {

struct TierSettings {
    const char* prefKey;
    int level, mipmapLimit, antiAliasing, shadows;
    int anisotropic;  // -1: left as it is
    int frameRate;
    const char* appliedLine;
};

// The row is found by the numeric value of the tier, so the table must keep the order of the Tier
// enum: a new tier needs a row at the same position.
const TierSettings& SettingsOf(MobileQualityManager::Tier t) {
    static const TierSettings table[] = {
        {"Low", 1, 2, 0, eng::kShadowsDisable, eng::kAnisoDisable, 30, "Applied LOW settings."},
        {"Medium", 2, 1, 0, eng::kShadowsHardOnly, -1, 30, "Applied MEDIUM settings."},
        {"High", 3, 1, 4, eng::kShadowsAll, eng::kAnisoEnable, 60, "Applied HIGH settings."},
        {"VeryHigh", 4, 0, 8, eng::kShadowsAll, eng::kAnisoForceEnable, 60,
         "Applied VERY HIGH settings."},
    };
    return table[static_cast<int>(t)];
}

bool ContainsAny(const std::string& text, std::initializer_list<const char*> parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const char* p) { return text.find(p) != std::string::npos; });
}

void Verbose(const std::string& line) {
    if (AdIDs::DebugLogs) eng::Log(line);
}

}  // namespace

void MobileQualityManager::Awake() {
    Instance = self<MobileQualityManager>();
    CheckStatus();
}

void MobileQualityManager::CheckStatus() {
    const eng::Device& d = eng::E().device;
    deviceModel = d.model;
    eng::Log("Device: " + d.deviceName + " (" + deviceModel + ")");
    ApplyDeviceLists();
    QueryMemory();
    ApplyTier(ChooseTier(d.gpuName, d.systemMemoryMB));
}

// Looks for each entry inside the model, so "V2236" matches a model "X-V2236A". Entries are not
// trimmed: a blank after a comma becomes part of the next entry. An empty entry between two commas
// is found in any model and ends the search with an empty result, which callers read as no match,
// so lists need to be written without either.
std::string MobileQualityManager::MatchModel(const std::string& list, const std::string& model) {
    std::stringstream entries(list);
    std::string entry;
    while (std::getline(entries, entry, ','))
        if (model.find(entry) != std::string::npos) return entry;
    return "";
}

void MobileQualityManager::ApplyDeviceLists() {
    if (std::string m = MatchModel(kSecondNetworkOnlyModels, deviceModel); !m.empty()) {
        Verbose("Match found: " + m);
        AdIDs::AdmbOnly = true;
    }
    // Checked after the first list, so a model in both ends with ads off: AdmbOnly is cleared
    // again and Ads_Purchase is set.
    if (std::string m = MatchModel(kAdsOffModels, deviceModel); !m.empty()) {
        Verbose("Match found: " + m);
        AdIDs::AdmbOnly = false;
        AdIDs::Ads_Purchase = true;
    }
}

// The values are read only to prove the query works on this device; nothing uses them.
void MobileQualityManager::QueryMemory() {
    try {
        // Goes from the current activity to its activity service, which fills the MemoryInfo
        // object; the fields mean something only after getMemoryInfo. A throw at any step skips
        // the preference below.
        sdk::PlatformObject activity = sdk::GetStatic(sdk::kPlayerClass, "currentActivity");
        sdk::PlatformObject manager = activity.Call("getSystemService", {std::string("activity")});
        sdk::PlatformObject info = sdk::NewObject("android.app.ActivityManager$MemoryInfo");
        manager.Call("getMemoryInfo", {info});
        (void)info.GetLong("totalMem");
        (void)info.GetLong("availMem");
        (void)info.GetBool("lowMemory");
        eng::E().prefs.SetInt("CheckingStart", 1);
    } catch (const std::exception& e) {
        if (AdIDs::DebugLogs)
            eng::LogError(std::string("Error retrieving memory info: ") + e.what());
    }
}

// The first match wins, so the order of the rules matters. "Adreno 610" with 8192 MB is Low by
// name alone, and "Adreno 618" with 8192 MB is Medium, but "Adreno 618" with 3072 MB is Low,
// because the memory rule comes before its name.
MobileQualityManager::Tier MobileQualityManager::ChooseTier(const std::string& gpuName,
                                                            int memoryMB) {
    std::string gpu = gpuName;
    // The fragments below are in lower case, so the name must be too. The unsigned char keeps
    // bytes above 127 within the range tolower accepts.
    std::transform(gpu.begin(), gpu.end(), gpu.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ContainsAny(
            gpu, {"ge8320", "g52", "adreno 308", "adreno 330", "adreno 610", "adreno 505", "t830"}))
        return Tier::Low;
    if (memoryMB <= 3072 || ContainsAny(gpu, {"g72"})) return Tier::Low;
    if (ContainsAny(gpu, {"adreno 618", "t880"})) return Tier::Medium;
    if (memoryMB <= 4096 || ContainsAny(gpu, {"g57"})) return Tier::Medium;
    // For a GPU that no list names, 4096 MB still gives Medium, 4097 to 6144 MB give High and 6145
    // MB gives VeryHigh.
    if (memoryMB <= 6144) return Tier::High;
    return Tier::VeryHigh;
}

const char* MobileQualityManager::TierName(Tier t) {
    return SettingsOf(t).prefKey;
}

void MobileQualityManager::ApplyTier(Tier t) {
    const TierSettings& s = SettingsOf(t);
    if (t == Tier::Low) AdIDs::Check_TwogbRam = true;
    eng::E().prefs.SetInt(s.prefKey, 1);
    eng::QualitySettings& q = eng::E().quality;
    q.SetQualityLevel(s.level, true);
    q.SetMipmapLimit(s.mipmapLimit);
    q.SetAntiAliasing(s.antiAliasing);
    q.SetShadows(s.shadows);
    if (s.anisotropic >= 0) q.SetAnisotropicFiltering(s.anisotropic);
    q.SetTargetFrameRate(s.frameRate);
    // Only Low pays for an asset unload and a garbage collection, after its settings have been
    // passed on.
    if (t == Tier::Low) {
        q.UnloadUnusedAssets();
        q.CollectGarbage();
    }
    Verbose(s.appliedLine);
}
