/*
 * Runs the device profile that picks a quality tier on an engine booted with made-up device facts,
 * then checks what it leaves behind: preference keys, ad switches, the ordered record of engine
 * calls and the log. Device facts and the logging switch have to be set between Boot and Profile,
 * because the profiling happens while the component is added and the checks follow without a
 * frame. Table tests boot again for each row so that no row builds on the one before.
 */
#include "ads/MobileQualityManager.h"

#include <gtest/gtest.h>

#include "ads/AdIDs.h"
#include "platform/Engine.h"
#include "platform/sdk/AndroidBridge.h"

using eng::E;

namespace {

class MobileQualityManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { Boot(eng::RuntimePlatform::Android); }
    void TearDown() override { eng::Engine::Shutdown(); }
    void Boot(eng::RuntimePlatform platform) {
        eng::EngineConfig cfg;
        cfg.platform = platform;
        eng::Engine::Boot(cfg);
        E().AddToBuild(0, "Start", [](eng::Scene&) {});
        E().LoadSceneNow("Start");
    }
    // Spawns the object first and adds the component to the live object, so the manager has done
    // its work by the time this returns.
    MobileQualityManager& Profile() {
        return E()
            .Spawn(eng::MakeObject("MobileQualityManager"))
            .AddComponent<MobileQualityManager>();
    }
    // The tier keys written, in the order of the tiers.
    std::string TierKeys() const {
        // Joins the keys instead of stopping at the first, so a run that wrote two tiers gives
        // "Low,Medium" and fails against a single name. A run that wrote none gives an empty text.
        std::string out;
        for (const char* k : {"Low", "Medium", "High", "VeryHigh"})
            if (E().prefs.GetInt(k, 0) == 1) out += out.empty() ? k : std::string(",") + k;
        return out;
    }
};

TEST_F(MobileQualityManagerTest, TierFollowsTheGpuNameAndMemorySize) {
    struct Row {
        const char* gpu;
        int memoryMB;
        const char* tier;
    };
    // The memory limits are inclusive: 3072 MB is still Low and 3073 is Medium, with the next
    // steps after 4096 and 6144. In these rows a listed GPU lowers the tier but does not raise it:
    // "Adreno 618" holds 8192 MB down to Medium, yet stays Low with 3072 MB. "Adreno-618" with a
    // hyphen matches nothing and gets VeryHigh, while the upper-case "ADRENO 330" still matches.
    const Row rows[] = {
        {"Mali-G76", 3072, "Low"},        {"Mali-G76", 3073, "Medium"},
        {"Mali-G76", 4096, "Medium"},     {"Mali-G76", 4097, "High"},
        {"Mali-G76", 6144, "High"},       {"Mali-G76", 6145, "VeryHigh"},
        {"PowerVR GE8320", 16384, "Low"}, {"Mali-G52 MC2", 8192, "Low"},
        {"ADRENO 330", 8192, "Low"},      {"Adreno 505", 8192, "Low"},
        {"Mali-T830", 8192, "Low"},       {"Adreno 308", 8192, "Low"},
        {"Adreno 610", 8192, "Low"},      {"Mali-G72 MP3", 8192, "Low"},
        {"Adreno 618", 8192, "Medium"},   {"Mali-T880", 8192, "Medium"},
        {"Mali-G57 MC3", 8192, "Medium"}, {"Adreno 618", 3072, "Low"},
        {"Mali-G57", 3072, "Low"},        {"Adreno-618", 8192, "VeryHigh"},
    };
    for (const Row& r : rows) {
        Boot(eng::RuntimePlatform::Android);
        E().device.gpuName = r.gpu;
        E().device.systemMemoryMB = r.memoryMB;
        Profile();
        EXPECT_EQ(TierKeys(), r.tier) << r.gpu << " " << r.memoryMB;
        // The flag follows the chosen tier, not the memory: the PowerVR row has 16384 MB and still
        // expects it set.
        EXPECT_EQ(AdIDs::Check_TwogbRam, std::string(r.tier) == "Low")
            << r.gpu << " " << r.memoryMB;
    }
}

TEST_F(MobileQualityManagerTest, EachTierAppliesItsSettingsInOrder) {
    using V = std::vector<std::string>;
    struct Row {
        int memoryMB;
        V record;
        const char* line;
    };
    // The tiers differ in which calls they make, not only in values: Low alone unloads assets and
    // collects garbage, and Medium makes no anisotropic call.
    const Row rows[] = {
        {2048,
         {"quality level 1 expensive", "quality mipmapLimit 2", "quality antiAliasing 0",
          "quality shadows 0", "quality anisotropic 0", "quality targetFrameRate 30",
          "unloadUnusedAssets", "gc.collect"},
         "Applied LOW settings."},
        {4096,
         {"quality level 2 expensive", "quality mipmapLimit 1", "quality antiAliasing 0",
          "quality shadows 1", "quality targetFrameRate 30"},
         "Applied MEDIUM settings."},
        {6144,
         {"quality level 3 expensive", "quality mipmapLimit 1", "quality antiAliasing 4",
          "quality shadows 2", "quality anisotropic 1", "quality targetFrameRate 60"},
         "Applied HIGH settings."},
        {8192,
         {"quality level 4 expensive", "quality mipmapLimit 0", "quality antiAliasing 8",
          "quality shadows 2", "quality anisotropic 2", "quality targetFrameRate 60"},
         "Applied VERY HIGH settings."},
    };
    for (const Row& r : rows) {
        Boot(eng::RuntimePlatform::Android);
        E().device.systemMemoryMB = r.memoryMB;
        AdIDs::DebugLogs = true;
        Profile();
        // Comparing the whole record pins the order and also fails on an extra call.
        EXPECT_EQ(E().record, r.record) << r.memoryMB;
        EXPECT_EQ(E().trace.Texts(eng::TraceKind::Log).back(), r.line);
    }
}

TEST_F(MobileQualityManagerTest, ListedModelsNarrowOrSwitchOffAds) {
    struct Row {
        const char* model;
        bool admbOnly, adsOff;
        bool verbose = true;
    };
    // An entry matches as a case-sensitive part of the model name: "vivo V2236A" matches and
    // "v2236" does not. When a model holds both entries, ads are off and AdmbOnly stays false. The
    // last row repeats that quietly, since the switches must not depend on logging.
    const Row rows[] = {
        {"V2236", true, false},
        {"vivo V2236A", true, false},
        {"SM-T770E", false, true},
        {"V2236-T770E", false, true},
        {"v2236", false, false},
        {"t770e", false, false},
        {"V2236-T770E", false, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.model) + (r.verbose ? "" : ", quiet"));
        Boot(eng::RuntimePlatform::Android);
        AdIDs::DebugLogs = r.verbose;
        E().device.model = r.model;
        auto& q = Profile();
        EXPECT_EQ(q.deviceModel, r.model);
        EXPECT_EQ(AdIDs::AdmbOnly, r.admbOnly);
        EXPECT_EQ(AdIDs::Ads_Purchase, r.adsOff);
        const std::string model = r.model;
        // A model holding both entries must log both lines, so the search may not stop at its
        // first match.
        for (const char* entry : {"V2236", "T770E"})
            EXPECT_EQ(E().trace.Contains(eng::TraceKind::Log, std::string("Match found: ") + entry),
                      r.verbose && model.find(entry) != std::string::npos)
                << entry;
        // Only the device line is written without verbose logging.
        if (!r.verbose) {
            EXPECT_EQ(
                E().trace.Texts(eng::TraceKind::Log),
                std::vector<std::string>{"Device: " + E().device.deviceName + " (" + model + ")"});
        }
    }
}

TEST_F(MobileQualityManagerTest, SuccessfulMemoryQueryMarksTheStartAndReleasesItsObjects) {
    E().device.deviceName = "Test Phone";
    E().device.model = "QZ-1";
    auto& q = Profile();
    EXPECT_EQ(MobileQualityManager::Instance.get(), &q);
    EXPECT_TRUE(E().trace.Contains(eng::TraceKind::Log, "Device: Test Phone (QZ-1)"));
    EXPECT_EQ(E().prefs.GetInt("CheckingStart", 0), 1);
    auto& calls = sdk::AndroidBridgeControl().calls;
    // Exactly one release each: none would leak the object, and two would release it twice.
    for (const char* released :
         {"release android.app.Activity", "release android.app.ActivityManager",
          "release android.app.ActivityManager$MemoryInfo"})
        EXPECT_EQ(std::count(calls.begin(), calls.end(), released), 1) << released;
}

TEST_F(MobileQualityManagerTest, FailedMemoryQueryStillAppliesATier) {
    // The bridge steps of one memory query, failed one at a time so that an error at any depth is
    // covered.
    const char* steps[] = {
        "currentActivity", "getSystemService", "new android.app.ActivityManager$MemoryInfo",
        "getMemoryInfo",   "get totalMem",     "get availMem",
        "get lowMemory"};
    for (const char* step : steps) {
        Boot(eng::RuntimePlatform::Android);
        AdIDs::DebugLogs = true;
        sdk::AndroidBridgeControl().failStep = step;
        Profile();
        EXPECT_FALSE(E().prefs.HasKey("CheckingStart")) << step;
        // Medium comes from the engine's default memory size, so the tier does not need the
        // bridge's answer.
        EXPECT_EQ(TierKeys(), "Medium") << step;
        EXPECT_TRUE(E().trace.Contains(eng::TraceKind::Error,
                                       std::string("Error retrieving memory info: ") + step))
            << step;
    }
    // Off Android, and quietly without verbose logging.
    Boot(eng::RuntimePlatform::Desktop);
    // A size other than the default, so that VeryHigh shows this value was used.
    E().device.systemMemoryMB = 8192;
    Profile();
    EXPECT_FALSE(E().prefs.HasKey("CheckingStart"));
    EXPECT_EQ(TierKeys(), "VeryHigh");
    EXPECT_EQ(E().errorsLogged(), 0);
    // The device fact the host can claim.
    Boot(eng::RuntimePlatform::Android);
    E().device.memoryQueryFails = true;
    Profile();
    EXPECT_FALSE(E().prefs.HasKey("CheckingStart"));
}

}  // namespace
