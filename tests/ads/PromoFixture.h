#pragma once
// A run of the ad fixture with a persistent data folder of its own (emptied per test), so the
// promotion image cache works on real files, and small image bytes made with stb.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../platform/ImageBytes.h"
#include "AdFixture.h"
#include "TestFolder.h"
#include "ads/PromoCache.h"
#include "platform/WebRequest.h"

namespace promotest {

using imagebytes::Jpeg;
using imagebytes::Png;
inline const std::string kErrorPage = "<html><body>404 Not Found</body></html>";

// An entry of the promotion lists: the picture's address with the package as its file name,
// "/dl=1" appended so the download address is the entry itself.
inline std::string Entry(const std::string& package) {
    return "https://cdn.example.com/promo/" + package + ".png?dl=1";
}

}  // namespace promotest

class PromoFixture : public AdFixture {
  protected:
    void SetUp() override {
        dir = TestFolder("qz-promo");
        std::filesystem::remove_all(dir);
        BootRun();
    }
    // A run on the data folder as it is, into the start scene.
    void BootRun() {
        eng::EngineConfig cfg;
        cfg.dataDir = dir;
        eng::Engine::Boot(cfg);
        qzcontent::InstallGame(eng::E());
        AdIDs::InterstitialAdUnitId = kInterUnit;
        AdIDs::RewardedAdUnitId = kRewardUnit;
        eng::E().LoadSceneNow(0);
    }
    void TearDown() override {
        AdFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::string CacheFile(const std::string& package, const char* suffix) const {
        return dir + "/" + package + suffix + ".png";
    }
    void Cache(const std::string& package, const char* suffix, const std::string& bytes) const {
        ASSERT_TRUE(eng::Files::WriteAll(CacheFile(package, suffix), bytes));
    }
    bool Cached(const std::string& package, const char* suffix) const {
        return eng::Files::Exists(CacheFile(package, suffix));
    }
    // Files in the data folder other than the preference store's.
    int CacheFiles() const {
        int n = 0;
        for (auto& f : std::filesystem::directory_iterator(dir))
            if (f.path().extension() == ".png") ++n;
        return n;
    }
    static eng::WebStandIn& Web() { return eng::Web(); }
    // The addresses asked for, but the packaged configuration document the reader reads first.
    static std::vector<std::string> Requested() {
        std::vector<std::string> out;
        for (auto& url : eng::Web().requested())
            if (url.size() < 9 || url.compare(url.size() - 9, 9, "/Data.xml") != 0)
                out.push_back(url);
        return out;
    }
    std::string dir;
};
