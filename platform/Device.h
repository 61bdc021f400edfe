#pragma once
// Device and app facts, the network, vibration, URLs, quit, and the seedable random source.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace eng {

enum class RuntimePlatform { Android, Desktop };
enum class Reachability { NotReachable = 0, ViaCarrier = 1, ViaLocalArea = 2 };

class Device {
  public:
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string model = "Generic Phone";
    std::string deviceName = "phone";
    std::string gpuName = "Generic GPU";
    int systemMemoryMB = 4096;
    bool memoryQueryFails = false;  // the platform's memory information call raises a failure
    std::string appIdentifier = "com.qz.constructiongame";
    char decimalSeparator = '.';  // the device's number format
    int sleepTimeout = -2;        // -2 system setting, -1 never sleep

    // 1, 2 portrait; 3, 4 landscape.
    int orientation() const { return orientation_; }
    void SetOrientation(int o) { orientation_ = o; }
    Reachability internetReachability = Reachability::ViaLocalArea;

    void Vibrate();
    int vibrations() const { return vibrations_; }
    // Records the URL on the timeline; an empty address is refused with an error line.
    void OpenURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return urls_; }
    // Asks the app to quit: recorded; the host ends the run after the current frame.
    void Quit();
    bool quitRequested() const { return quit_; }

    // Formats a number in the device's number format.
    std::string FormatDecimal(double v, int decimals = -1) const;
    // Parses text in the device's number format; false when it is not a number.
    bool ParseDecimal(const std::string& text, double& out) const;

  private:
    int orientation_ = 1;
    int vibrations_ = 0;
    bool quit_ = false;
    std::vector<std::string> urls_;
};

class Random {
  public:
    void Seed(uint64_t s) { gen_.seed(s); }
    // Integer in [min, max) (max excluded), min when max <= min.
    int Range(int min, int max);
    // Float in [min, max].
    float Range(float min, float max);
    float value() { return Range(0.0f, 1.0f); }

  private:
    std::mt19937_64 gen_{12345};
};

}  // namespace eng
