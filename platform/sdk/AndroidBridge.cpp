/*
 * Imitates calls into Android platform objects with in-memory records, enough to look up the
 * device's memory figures. The path runs from the current activity in GetStatic, through Call for
 * its "activity" service and NewObject for a MemoryInfo, to getMemoryInfo, which fills that object
 * for GetLong and GetBool to read. Step is the shared gate: it logs to g_bridge and throws on
 * failure. Copied handles share one Rec.
 */
#include "platform/sdk/AndroidBridge.h"

#include "platform/Engine.h"
#include "platform/NewRun.h"

namespace sdk {

namespace {
AndroidBridgeStandIn g_bridge;
eng::NewRunHook resetBridge([] { g_bridge = {}; });

constexpr int64_t kBytesPerMB = 1024 * 1024;

// Records the step and fails it when the platform or the stand-in says so.
void Step(const std::string& step) {
    // Logged before the checks, so a step that then throws still appears in the list.
    g_bridge.calls.push_back(step);
    if (eng::E().device.platform != eng::RuntimePlatform::Android)
        throw BridgeError("platform objects are only available on Android (" + step + ")");
    bool memoryFails = step == "getMemoryInfo" && eng::E().device.memoryQueryFails;
    if (step == g_bridge.failStep || memoryFails) throw BridgeError(step + " failed");
}
}  // namespace

AndroidBridgeStandIn& AndroidBridgeControl() {
    return g_bridge;
}

struct PlatformObject::Rec {
    std::string className;
    std::map<std::string, int64_t> longs;
    std::map<std::string, bool> bools;
    ~Rec() { g_bridge.calls.push_back("release " + className); }
};

PlatformObject PlatformObject::Make(const std::string& className) {
    PlatformObject o;
    o.rec_ = std::make_shared<Rec>();
    o.rec_->className = className;
    return o;
}

const std::string& PlatformObject::className() const {
    // Static because the function returns a reference, which must outlive the call even for an
    // empty handle.
    static const std::string none;
    return rec_ ? rec_->className : none;
}

PlatformObject GetStatic(const std::string& className, const std::string& field) {
    Step(field);
    if (className != kPlayerClass || field != "currentActivity")
        throw BridgeError("no static field " + className + "." + field);
    return PlatformObject::Make("android.app.Activity");
}

PlatformObject NewObject(const std::string& className) {
    Step("new " + className);
    if (className != "android.app.ActivityManager$MemoryInfo")
        throw BridgeError("class not found: " + className);
    return PlatformObject::Make(className);
}

PlatformObject PlatformObject::Call(
    const std::string& method, const std::vector<std::variant<std::string, PlatformObject>>& args) {
    // Tested before Step, so a call on an empty handle throws without being recorded.
    if (!rec_) throw BridgeError("call of " + method + " on an empty platform object");
    Step(method);
    // A missing or non-string argument reads as empty text, so the service comparison below just
    // fails and the call ends in the "no method" error.
    auto text = [&](size_t i) {
        auto* s = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
        return s ? *s : std::string();
    };
    if (rec_->className == "android.app.Activity" && method == "getSystemService" &&
        text(0) == "activity")
        return Make("android.app.ActivityManager");
    if (rec_->className == "android.app.ActivityManager" && method == "getMemoryInfo") {
        auto* info = args.empty() ? nullptr : std::get_if<PlatformObject>(&args[0]);
        if (!info || !info->rec_) throw BridgeError("getMemoryInfo needs a MemoryInfo object");
        const eng::Device& d = eng::E().device;
        // Widened before multiplying: 4096 MB gives 4294967296 bytes, more than 32 bits can hold.
        int64_t total = static_cast<int64_t>(d.systemMemoryMB) * kBytesPerMB;
        // The argument is a copy of the caller's handle, but both point to the same Rec, so the
        // caller can read these values afterwards.
        info->rec_->longs["totalMem"] = total;
        info->rec_->longs["availMem"] = total / 2;
        info->rec_->bools["lowMemory"] = false;
        return {};
    }
    throw BridgeError("no method " + rec_->className + "." + method);
}

int64_t PlatformObject::GetLong(const std::string& field) const {
    if (!rec_) throw BridgeError("field " + field + " of an empty platform object");
    Step("get " + field);
    // A new object has no fields; "totalMem" and "availMem" exist only after getMemoryInfo has
    // filled them, and reading them earlier throws.
    auto it = rec_->longs.find(field);
    if (it == rec_->longs.end()) throw BridgeError("no long field " + field);
    return it->second;
}

bool PlatformObject::GetBool(const std::string& field) const {
    if (!rec_) throw BridgeError("field " + field + " of an empty platform object");
    Step("get " + field);
    auto it = rec_->bools.find(field);
    if (it == rec_->bools.end()) throw BridgeError("no bool field " + field);
    return it->second;
}

}  // namespace sdk
