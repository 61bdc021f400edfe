// The bridge to Android platform objects: each step can fail, and objects are released when
// their last handle goes, failure or not.
#include "platform/sdk/AndroidBridge.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"

using eng::E;

namespace {

class AndroidBridgeTest : public ::testing::Test {
  protected:
    void TearDown() override { eng::Engine::Shutdown(); }
    void Boot(eng::RuntimePlatform p) {
        eng::EngineConfig cfg;
        cfg.platform = p;
        eng::Engine::Boot(cfg);
    }
    // The bridge's log of calls, in order; releases are read from its end.
    static const std::vector<std::string>& Calls() { return sdk::AndroidBridgeControl().calls; }
};

TEST_F(AndroidBridgeTest, MemoryInformationComesFromTheDevice) {
    Boot(eng::RuntimePlatform::Android);
    E().device.systemMemoryMB = 3000;
    {
        // The inner block matters: the handles die at its closing brace in reverse order of
        // declaration, so the log ends with the information object, the manager and then the
        // activity.
        auto activity = sdk::GetStatic(sdk::kPlayerClass, "currentActivity");
        auto manager = activity.Call("getSystemService", {std::string("activity")});
        auto info = sdk::NewObject("android.app.ActivityManager$MemoryInfo");
        manager.Call("getMemoryInfo", {info});
        // 3000 MB are 3,145,728,000 bytes, more than a signed 32-bit integer holds, so the field
        // is read as a long and the product starts from a long long.
        EXPECT_EQ(info.GetLong("totalMem"), 3000LL * 1024 * 1024);
        EXPECT_FALSE(info.GetBool("lowMemory"));
        // Fields are typed: reading a boolean as a long fails instead of converting.
        EXPECT_THROW(info.GetLong("lowMemory"), sdk::BridgeError);
        EXPECT_THROW(activity.Call("getSystemService", {std::string("window")}), sdk::BridgeError);
    }
    EXPECT_EQ(std::vector<std::string>(Calls().end() - 3, Calls().end()),
              (std::vector<std::string>{"release android.app.ActivityManager$MemoryInfo",
                                        "release android.app.ActivityManager",
                                        "release android.app.Activity"}));
}

TEST_F(AndroidBridgeTest, EveryStepFailsOffAndroidAndAFailedStepStillReleases) {
    Boot(eng::RuntimePlatform::Desktop);
    EXPECT_THROW(sdk::GetStatic(sdk::kPlayerClass, "currentActivity"), sdk::BridgeError);
    EXPECT_THROW(sdk::NewObject("android.app.ActivityManager$MemoryInfo"), sdk::BridgeError);
    // A default-constructed handle refers to no object, so calling through it fails too.
    EXPECT_THROW(sdk::PlatformObject().Call("getMemoryInfo"), sdk::BridgeError);

    Boot(eng::RuntimePlatform::Android);
    // Makes the step of this name fail while the earlier ones still work.
    sdk::AndroidBridgeControl().failStep = "getSystemService";
    {
        auto activity = sdk::GetStatic(sdk::kPlayerClass, "currentActivity");
        EXPECT_THROW(activity.Call("getSystemService", {std::string("activity")}),
                     sdk::BridgeError);
    }
    // The activity was obtained before the failure, so its handle must still log a release when
    // the block ends.
    EXPECT_EQ(Calls().back(), "release android.app.Activity");
    EXPECT_THROW(sdk::GetStatic("some.Other", "currentActivity"), sdk::BridgeError);
}

}  // namespace
