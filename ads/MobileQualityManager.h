#pragma once
// The device profile of the start scene, run once when its object is created: logs the device,
// narrows or switches off ads on the built-in device models, queries the platform's memory
// information ("CheckingStart" = 1 when it succeeds) and picks and applies a graphics tier from
// the GPU name and the memory size.
#include <string>

#include "platform/Component.h"

class MobileQualityManager : public eng::Component {
  public:
    enum class Tier { Low, Medium, High, VeryHigh };

    static eng::Ref<MobileQualityManager> Instance;
    std::string deviceModel;

    // Model fragments, comma separated, matched case-sensitively inside the device model.
    static constexpr const char* kSecondNetworkOnlyModels = "V2236";
    static constexpr const char* kAdsOffModels = "T770E";

    void Awake() override;
    void CheckStatus();

    // The first rule that holds, from the GPU name (any letter case) and the memory in MB.
    static Tier ChooseTier(const std::string& gpuName, int memoryMB);
    static const char* TierName(Tier t);
    // The first entry of the list found in the model, or empty.
    static std::string MatchModel(const std::string& list, const std::string& model);

  private:
    void ApplyDeviceLists();
    void QueryMemory();
    void ApplyTier(Tier t);
};
