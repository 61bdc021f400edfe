// libFuzzer target over the configuration documents: deciphering, parsing and reading the
// values of every document kind. The first input byte picks the mode and the kind:
//   bit 0 clear: the rest is stored text (Base64 ...) deciphered as it is;
//   bit 0 set:   the rest is plain text, enciphered first, so parsing and reading get inputs;
//   bits 1-2:    the document kind (local, account, global, device list).
#include <cstddef>
#include <cstdint>
#include <string>

#include "ads/AdIDs.h"
#include "ads/ReaderXMLController.h"
#include "platform/Engine.h"
#include "platform/StringCipher.h"
#include "platform/WebRequest.h"

namespace {
constexpr const char* kPass = "Fz3pas";
const std::string kSalt(32, 's'), kIv(32, 'v');
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    eng::Engine::Boot();
    eng::E().AddToBuild(0, "Main", [](eng::Scene&) {});
    eng::E().LoadSceneNow("Main");
    auto o = eng::MakeObject("Reader");
    auto& reader = o->AddComponent<ReaderXMLController>();
    reader.AdsCaller = [] { return eng::MakeObject("AdsCaller"); };
    reader.encryption_password = kPass;
    eng::E().Spawn(std::move(o));
    reader.type_xml = static_cast<ReaderXMLController::XMLType>((mode >> 1) & 3);
    std::string stored = (mode & 1) ? eng::cipher::Encrypt(rest, kPass, kSalt, kIv) : rest;
    try {
        reader.Parse(stored);
    } catch (const std::exception&) {
        // A document that cannot be read fails cleanly; anything else is a finding.
    }
    eng::E().Frames(2);  // the next document's request fails at the stand-in
    eng::Engine::Shutdown();
    return 0;
}
