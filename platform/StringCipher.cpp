/*
 * Turns text into a Base64 string that opens again with the pass phrase alone. Encrypt derives a
 * key, pads the text, chains the blocks and puts salt and IV in front of the cipher text; Decrypt
 * cuts those parts out again and reverses the steps. Both rely on the same header constants for
 * iterations, key size and layout, so changing one makes stored strings unreadable. Failures end
 * in CipherError, except that Base64Decode returns an empty optional, which Decrypt converts.
 */
#include "platform/StringCipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cctype>

#include "platform/Rijndael.h"

namespace eng::cipher {

namespace {
constexpr size_t kBlock = Rijndael256::kBlock;

const uint8_t* U(std::string_view s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}
uint8_t* U(std::string& s) {
    return reinterpret_cast<uint8_t*>(s.data());
}
}  // namespace

std::string DeriveKey(std::string_view passPhrase, std::string_view salt, int iterations,
                      size_t keyBytes) {
    std::string key(keyBytes, '\0');
    if (PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), static_cast<int>(passPhrase.size()), U(salt),
                               static_cast<int>(salt.size()), iterations,
                               static_cast<int>(keyBytes), U(key)) != 1)
        throw CipherError("key derivation failed");
    return key;
}

std::string Base64Encode(std::string_view bytes) {
    // Four characters per started group of three bytes, plus one for the NUL that EVP_EncodeBlock
    // appends: 96 bytes need 128 + 1. The resize below drops the NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(U(out), U(bytes), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    std::string clean;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) clean.push_back(c);
    if (clean.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    while (pad < 2 && pad < clean.size() && clean[clean.size() - 1 - pad] == '=')
        ++pad;
    // '=' is only allowed as trailing padding (EVP_DecodeBlock would read it as zero bits).
    if (clean.find('=') < clean.size() - pad) return std::nullopt;
    std::string out(clean.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(U(out), U(clean), static_cast<int>(clean.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts padded positions as data bytes: "QQ==" returns 3, and taking off pad
    // 2 leaves the single byte "A".
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

std::string Encrypt(std::string_view plain, std::string_view passPhrase, std::string_view salt,
                    std::string_view iv) {
    if (salt.size() != kSaltBytes || iv.size() != kIvBytes)
        throw CipherError("salt and IV must be 32 bytes each");
    Rijndael256 rijndael(DeriveKey(passPhrase, salt, kIterations, kKeyBytes));
    // Runs from 1 to kBlock and is never 0, so Decrypt can always read the pad length from the
    // last byte. With 32-byte blocks, 5 bytes get 27 more and 32 bytes get a whole extra block.
    size_t pad = kBlock - plain.size() % kBlock;
    std::string data(plain);
    data.append(pad, static_cast<char>(pad));
    std::string out = std::string(salt) + std::string(iv) + std::string(data.size(), '\0');
    // Holds the IV first and afterwards the cipher block just produced, which is mixed into the
    // next plain block.
    uint8_t chain[kBlock];
    std::copy(U(iv), U(iv) + kBlock, chain);
    for (size_t at = 0; at < data.size(); at += kBlock) {
        for (size_t i = 0; i < kBlock; ++i)
            chain[i] ^= static_cast<uint8_t>(data[at + i]);
        rijndael.EncryptBlock(chain, chain);
        std::copy(chain, chain + kBlock, U(out) + kSaltBytes + kIvBytes + at);
    }
    return Base64Encode(out);
}

std::string Encrypt(std::string_view plain, std::string_view passPhrase) {
    std::string salt(kSaltBytes, '\0'), iv(kIvBytes, '\0');
    if (RAND_bytes(U(salt), static_cast<int>(salt.size())) != 1 ||
        RAND_bytes(U(iv), static_cast<int>(iv.size())) != 1)
        throw CipherError("no random bytes for salt and IV");
    return Encrypt(plain, passPhrase, salt, iv);
}

std::string Decrypt(std::string_view stored, std::string_view passPhrase) {
    auto bytes = Base64Decode(stored);
    if (!bytes) throw CipherError("The input is not valid Base64 text");
    // Padding makes even an empty text one block long. This check also keeps the substr offsets in
    // range and plain non-empty for back() below.
    if (bytes->size() < kSaltBytes + kIvBytes + kBlock)
        throw CipherError("The input is too short to hold salt, IV and one block");
    std::string_view all(*bytes);
    std::string_view salt = all.substr(0, kSaltBytes), iv = all.substr(kSaltBytes, kIvBytes);
    std::string_view body = all.substr(kSaltBytes + kIvBytes);
    if (body.size() % kBlock != 0)
        throw CipherError("The cipher text is not a whole number of blocks");
    Rijndael256 rijndael(DeriveKey(passPhrase, salt, kIterations, kKeyBytes));
    std::string plain(body.size(), '\0');
    // Chaining is undone with the previous cipher block, not the decrypted one, so prev walks
    // through body, which stays unmodified.
    const uint8_t* prev = U(iv);
    for (size_t at = 0; at < body.size(); at += kBlock) {
        rijndael.DecryptBlock(U(body) + at, U(plain) + at);
        for (size_t i = 0; i < kBlock; ++i)
            plain[at + i] = static_cast<char>(static_cast<uint8_t>(plain[at + i]) ^ prev[i]);
        prev = U(body) + at;
    }
    size_t pad = static_cast<uint8_t>(plain.back());
    bool ok = pad >= 1 && pad <= kBlock;
    // A last byte of 3 requires the last three bytes to be 3. The range test comes first, so the
    // index cannot run past the start of plain.
    for (size_t i = 0; ok && i < pad; ++i)
        ok = static_cast<uint8_t>(plain[plain.size() - 1 - i]) == pad;
    if (!ok) throw CipherError("Padding is invalid and cannot be removed.");
    plain.resize(plain.size() - pad);
    return plain;
}

}  // namespace eng::cipher
