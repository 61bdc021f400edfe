#pragma once
// The password-based string cipher of the configuration documents. Stored form: Base64 of a
// 32-byte salt, a 32-byte initialisation vector and the cipher text; the key is 32 bytes of
// PBKDF2-HMAC-SHA1 (1000 iterations) over the pass phrase and the salt; the cipher is
// Rijndael-256 (256-bit block) in CBC mode with PKCS#7 padding.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Failure.h"

namespace eng {

// Text that cannot be deciphered: not Base64, too short, damaged, or a wrong pass phrase.
class CipherError : public Failure {
  public:
    using Failure::Failure;
    const char* kind() const noexcept override { return "CipherError"; }
};

namespace cipher {

inline constexpr int kIterations = 1000;
inline constexpr size_t kSaltBytes = 32, kIvBytes = 32, kKeyBytes = 32;

// Throws CipherError. Padding is checked strictly: a wrong pass phrase fails (unless, about
// once in 2^8 times, its last block happens to end in a valid pad, which the caller's parse
// then rejects).
std::string Decrypt(std::string_view stored, std::string_view passPhrase);
// A fresh random salt and IV from OpenSSL's generator.
std::string Encrypt(std::string_view plain, std::string_view passPhrase);
// With a given salt and IV (32 bytes each), for fixtures that must not change between builds.
std::string Encrypt(std::string_view plain, std::string_view passPhrase, std::string_view salt,
                    std::string_view iv);

std::string DeriveKey(std::string_view passPhrase, std::string_view salt, int iterations,
                      size_t keyBytes);
std::string Base64Encode(std::string_view bytes);
// White space (line breaks of wrapped text) is ignored; anything else not Base64 gives nullopt.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace cipher
}  // namespace eng
