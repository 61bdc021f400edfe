// The host reads the packaged ad configuration at start-up: a document enciphered outside the
// project (libmcrypt and OpenSSL directly) and given with the streaming-assets folder and the
// pass phrase changes what the run does; the pass phrase never reaches the timeline.
#include <gtest/gtest.h>
#include <mcrypt.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ads/AdIDs.h"
#include "ads/ReaderXMLController.h"
#include "app/Host.h"
#include "platform/Engine.h"

namespace {

namespace fs = std::filesystem;

// The stored form built from the published primitives alone: PBKDF2-HMAC-SHA1 (1000
// iterations, 32 bytes), Rijndael-256 CBC with PKCS#7, Base64 of salt + IV + cipher text.
// Salt and IV are fixed so the run is the same each time: with random ones, about one wrong
// pass phrase in 256 deciphers to text whose padding happens to look right.
std::string EncipherOutside(const std::string& plain, const std::string& pass) {
    unsigned char salt[32], iv[32], key[32];
    for (int i = 0; i < 32; ++i) {
        salt[i] = static_cast<unsigned char>(0x5a ^ (i * 7));
        iv[i] = static_cast<unsigned char>(0xc3 ^ (i * 13));
    }
    PKCS5_PBKDF2_HMAC_SHA1(pass.data(), static_cast<int>(pass.size()), salt, 32, 1000, 32, key);
    std::string data = plain;
    data.append(32 - plain.size() % 32, static_cast<char>(32 - plain.size() % 32));
    MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr,
                                   const_cast<char*>("cbc"), nullptr);
    mcrypt_generic_init(td, key, 32, iv);
    mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    std::string all = std::string(reinterpret_cast<char*>(salt), 32) +
                      std::string(reinterpret_cast<char*>(iv), 32) + data;
    std::string out(4 * ((all.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(all.data()),
                            static_cast<int>(all.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

TEST(PackagedDocument, OutsideDocumentWithItsPassPhraseChangesTheRun) {
    const std::string pass = "Xy12ab";
    fs::path dir = fs::temp_directory_path() / ("qz-packaged-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "Data.xml") << EncipherOutside(
        "<Cfg><ADDIDs Tm_IntAd=\"42\" CheckFull_GP=\"true\" CheckBanner=\"false\"/></Cfg>", pass);

    struct Case {
        const char* what;
        std::string option, env;
        bool applied;
    };
    const Case cases[] = {
        {"--config-pass", pass, "", true},
        {"QZ_CONFIG_PASS", "", pass, true},
        {"the option wins over the environment", pass, "Wrong9", true},
        {"the built-in pass phrase does not fit", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.env.empty()) setenv("QZ_CONFIG_PASS", c.env.c_str(), 1);
        qzhost::HostOptions opt;
        opt.quiet = true;
        opt.streamingAssets = dir.string();
        opt.configPass = c.option;
        qzhost::Host host(opt);
        host.Boot();
        unsetenv("QZ_CONFIG_PASS");
        eng::E().Frames(3);
        EXPECT_EQ(AdIDs::Time_IntAd, c.applied ? 42 : 15);
        EXPECT_EQ(AdIDs::checkFull_GP, c.applied);
        EXPECT_EQ(AdIDs::checkbanner, !c.applied);
        EXPECT_EQ(eng::E().trace.Contains(eng::TraceKind::Log, "localcomplete"), c.applied);
        EXPECT_EQ(eng::E().trace.Contains(eng::TraceKind::Error, "CipherError"), !c.applied);
        for (const auto& e : eng::E().trace.entries()) {
            EXPECT_EQ(e.text.find(pass), std::string::npos) << e.text;
            EXPECT_EQ(e.text.find(ReaderXMLController::BuiltInPassPhrase()), std::string::npos);
        }
        eng::Engine::Shutdown();
    }
    fs::remove_all(dir);
}

TEST(PackagedDocument, BuildsPackagedDocumentReadsWithTheBuiltInPassPhrase) {
    qzhost::HostOptions opt;
    opt.quiet = true;
    qzhost::Host host(opt);
    host.Boot();
    eng::E().Frames(3);
    EXPECT_TRUE(eng::E().trace.Contains(eng::TraceKind::Log, "localcomplete"));
    EXPECT_EQ(AdIDs::InterstitialAdUnitId, "test-app-pub-0000000000000000/3419835294");
    EXPECT_EQ(AdIDs::Time_OpnAd, 150);
    EXPECT_EQ(AdIDs::Num_OpnAd, 4);
    eng::Engine::Shutdown();
}

}  // namespace
