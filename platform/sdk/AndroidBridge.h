#pragma once
// Stand-in for the engine's bridge to Android platform objects, as far as the game uses it: the
// engine player class's current activity, a system service, a new object of a named class, a
// method call, and long and bool fields. Every step can fail with a BridgeError: off Android every
// step fails; on Android the step named in AndroidBridgeControl().failStep fails, and
// "getMemoryInfo" fails while the device's memoryQueryFails is set. A platform object is released
// when its last handle goes, which is recorded ("release <class>").
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

class BridgeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The engine's player class, whose static field "currentActivity" holds the app's activity.
inline constexpr const char* kPlayerClass = "eng.player.PlayerActivity";

class PlatformObject {
  public:
    PlatformObject() = default;
    bool valid() const { return rec_ != nullptr; }
    const std::string& className() const;
    // A method with string or object arguments; the result is an object (empty for void).
    PlatformObject Call(const std::string& method,
                        const std::vector<std::variant<std::string, PlatformObject>>& args = {});
    int64_t GetLong(const std::string& field) const;
    bool GetBool(const std::string& field) const;

  private:
    friend PlatformObject GetStatic(const std::string&, const std::string&);
    friend PlatformObject NewObject(const std::string&);
    struct Rec;
    static PlatformObject Make(const std::string& className);
    std::shared_ptr<Rec> rec_;
};

// The static object field of a class.
PlatformObject GetStatic(const std::string& className, const std::string& field);
// A new object of the class, made with its no-argument constructor.
PlatformObject NewObject(const std::string& className);

struct AndroidBridgeStandIn {
    std::string failStep;  // a step ("currentActivity", "getSystemService", ...) that fails
    std::vector<std::string> calls;  // every step and release, in order
};
// The run's stand-in; a new run starts with a fresh one.
AndroidBridgeStandIn& AndroidBridgeControl();

}  // namespace sdk
