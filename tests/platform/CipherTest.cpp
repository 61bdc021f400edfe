// The document cipher: known answers for the Rijndael-256 block and PBKDF2, round trips, clean
// failures, and random round trips cross-checked against libmcrypt's "rijndael-256" with the
// key derived by OpenSSL.
#include <gtest/gtest.h>
#include <mcrypt.h>
#include <openssl/evp.h>

#include <random>

#include "platform/Rijndael.h"
#include "platform/StringCipher.h"

namespace {

using namespace eng;

// Checks the cipher from the inside out: the raw block and the key derivation against fixed
// answers, then whole texts through Encrypt and Decrypt. The stored text these tests take apart is
// Base64 over a 32-byte salt, a 32-byte IV and the CBC blocks, so offset 64 is where the cipher
// text begins. Tests that need repeatable bytes pass their own salt and IV. Where Encrypt could
// not produce the wanted input, a test derives the key and enciphers a block itself. Bytes are
// compared as hex so that a mismatch prints readably.
std::string Hex(std::string_view bytes) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (unsigned char c : bytes)
        s += {d[c >> 4], d[c & 15]};
    return s;
}

// Takes the digits in pairs, so "7d15" gives the two bytes 7d and 15. A lone last digit is
// dropped, and a pair that does not start with a hex digit makes std::stoi throw.
std::string Unhex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

TEST(Rijndael256, MatchesTheDesignersKnownAnswersBothWays) {
    struct Case {
        const char *key, *plain, *cipher;
    };
    // The designers' example vectors for a 256-bit block, 128- and 256-bit keys.
    const Case cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c",
         "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
         "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
        {"2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
         "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
         "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    };
    for (const auto& c : cases) {
        // The key length in bytes selects the variant: 32 hex digits give a 16-byte key, 64 give a
        // 32-byte one. The block stays 32 bytes in both cases.
        Rijndael256 r(Unhex(c.key));
        std::string plain = Unhex(c.plain), out(32, '\0'), back(32, '\0');
        r.EncryptBlock(reinterpret_cast<const uint8_t*>(plain.data()),
                       reinterpret_cast<uint8_t*>(out.data()));
        EXPECT_EQ(Hex(out), c.cipher) << c.key;
        // Deciphers the block just produced, not the expected one, so an error in EncryptBlock can
        // fail both checks.
        r.DecryptBlock(reinterpret_cast<const uint8_t*>(out.data()),
                       reinterpret_cast<uint8_t*>(back.data()));
        EXPECT_EQ(Hex(back), c.plain) << c.key;
    }
    // 20 bytes is not an accepted key length, and the constructor must refuse it instead of
    // padding or cutting the key.
    EXPECT_THROW(Rijndael256(std::string(20, 'k')), UsageError);
}

TEST(StringCipher, Pbkdf2HmacSha1GivesTheRfc6070Answers) {
    struct Case {
        std::string pass, salt;
        int iterations;
        size_t len;
        const char* hex;
    };
    // The 25-byte case needs more than one 20-byte SHA-1 output, so it covers joining and cutting
    // blocks. The last case gives explicit lengths because a plain literal would end at the
    // embedded zero byte, leaving "pass" and "sa".
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(cipher::DeriveKey(c.pass, c.salt, c.iterations, c.len)), c.hex)
            << c.pass << " " << c.iterations;
}

TEST(StringCipher, RoundTripsAroundTheBlockSizeInTheStoredLayout) {
    // The sizes sit on both sides of a block edge: 31 leaves room for one pad byte, 32 and 64 fill
    // their blocks exactly, and 0 is padding alone.
    for (size_t n : {0, 1, 31, 32, 33, 64, 1000}) {
        std::string plain(n, '\0');
        for (size_t i = 0; i < n; ++i)
            plain[i] = static_cast<char>('a' + i % 26);
        std::string stored = cipher::Encrypt(plain, "k3yPa5");
        auto raw = cipher::Base64Decode(stored);
        ASSERT_TRUE(raw);
        // Padding adds at least one byte, so a full last block gains another block. For n = 31
        // this is 64 + 1 * 32 = 96, and for n = 32 it is 64 + 2 * 32 = 128.
        EXPECT_EQ(raw->size(), 64 + (n / 32 + 1) * 32) << n;  // salt, IV, padded blocks
        EXPECT_EQ(cipher::Decrypt(stored, "k3yPa5"), plain) << n;
    }
    // A fresh salt and IV each time; given ones make the stored text repeatable.
    EXPECT_NE(cipher::Encrypt("x", "p"), cipher::Encrypt("x", "p"));
    std::string salt(32, 's'), iv(32, 'i');
    EXPECT_EQ(cipher::Encrypt("x", "p", salt, iv), cipher::Encrypt("x", "p", salt, iv));
}

TEST(StringCipher, DamagedOrWrongInputFailsCleanly) {
    const std::string plain = "<r><ADDIDs Tm_IntAd=\"20\" Nm_OpnAd=\"5\"/></r>";
    // A fixed salt and IV make the damaged cases below give the same result on each run. With
    // random ones, a wrong key would now and then yield a last byte of 01, which counts as valid
    // padding.
    std::string salt(32, '\x01'), iv(32, '\x02');
    std::string stored = cipher::Encrypt(plain, "k3yPa5", salt, iv);
    std::string raw = *cipher::Base64Decode(stored);

    std::string lastFlipped = raw;
    lastFlipped.back() ^= 0x01;  // garbles the last block, and so its padding
    // The line break falls inside the Base64 text, so the decoder has to skip CR and LF without
    // treating them as bad characters.
    std::string wrapped = stored.substr(0, 20) + "\r\n" + stored.substr(20);

    struct Case {
        const char* what;
        std::string text, pass;
        const char* error;  // nullptr: deciphers
    };
    // The plain text is 43 bytes, so raw holds 64 + 64 = 128 bytes. Cutting one byte leaves 63
    // bytes of cipher text, which is no multiple of 32, while cutting at 64 leaves none. The two
    // kinds of short input must report different messages.
    const Case cases[] = {
        {"wrapped text", wrapped, "k3yPa5", nullptr},
        {"wrong pass phrase", stored, "k3yPa6", "Padding is invalid and cannot be removed."},
        {"damaged last block", cipher::Base64Encode(lastFlipped), "k3yPa5",
         "Padding is invalid and cannot be removed."},
        {"truncated by a byte", cipher::Base64Encode(raw.substr(0, raw.size() - 1)), "k3yPa5",
         "The cipher text is not a whole number of blocks"},
        {"salt and IV only", cipher::Base64Encode(raw.substr(0, 64)), "k3yPa5",
         "The input is too short to hold salt, IV and one block"},
        {"empty", "", "k3yPa5", "The input is too short to hold salt, IV and one block"},
        {"not Base64", "<ADDIDs/>", "k3yPa5", "The input is not valid Base64 text"},
        {"padding inside", "QQ==QUFB", "k3yPa5", "The input is not valid Base64 text"},
    };
    for (const auto& c : cases) {
        if (!c.error) {
            EXPECT_EQ(cipher::Decrypt(c.text, c.pass), plain) << c.what;
            continue;
        }
        // Only CipherError is caught here; an exception of another type escapes and fails the
        // test, so the type is checked along with the message.
        try {
            cipher::Decrypt(c.text, c.pass);
            ADD_FAILURE() << c.what << " deciphered";
        } catch (const CipherError& e) {
            EXPECT_EQ(FullText(e), std::string("CipherError: ") + c.error) << c.what;
        }
    }
}

TEST(StringCipher, PaddingIsCheckedOnEveryPadByte) {
    // A last block ending in 02 02 is valid; 01 02 is not. Built by enciphering chosen blocks.
    std::string salt(32, 's'), iv(32, 'i');
    std::string good = std::string(30, 'a') + "\x02\x02";
    std::string bad = std::string(30, 'a') + "\x01\x02";
    // Must use the same iteration count and key length as Decrypt, or the blocks built below would
    // fail for a wrong key and prove nothing about padding.
    std::string key = cipher::DeriveKey("p", salt, cipher::kIterations, 32);
    Rijndael256 r(key);
    // Does one CBC step by hand: XOR the block with the IV, then encipher it. With a single block
    // there is no further chaining, and no padding is added, so the caller decides every byte that
    // Decrypt sees at the end.
    auto encipherOne = [&](std::string block) {
        for (size_t i = 0; i < 32; ++i)
            block[i] ^= iv[i];
        std::string out(32, '\0');
        r.EncryptBlock(reinterpret_cast<const uint8_t*>(block.data()),
                       reinterpret_cast<uint8_t*>(out.data()));
        return cipher::Base64Encode(salt + iv + out);
    };
    EXPECT_EQ(cipher::Decrypt(encipherOne(good), "p"), std::string(30, 'a'));
    EXPECT_THROW(cipher::Decrypt(encipherOne(bad), "p"), CipherError);
    // A pad length of 0 is invalid, because padding holds at least one byte.
    std::string zero = std::string(31, 'a') + '\0';
    EXPECT_THROW(cipher::Decrypt(encipherOne(zero), "p"), CipherError);
    // 0x21 is 33, one more than the block size, so a pad of that length could not fit in the
    // block.
    std::string over = std::string(31, 'a') + '\x21';
    EXPECT_THROW(cipher::Decrypt(encipherOne(over), "p"), CipherError);
}

// libmcrypt's rijndael-256 in CBC over the same key and IV, on padded plain text.
std::string McryptCbc(const std::string& key, std::string iv, std::string data, bool decrypt) {
    // The library's C interface takes non-const char pointers, hence the casts.
    MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr,
                                   const_cast<char*>("cbc"), nullptr);
    EXPECT_TRUE(td != MCRYPT_FAILED);
    // The library works in place on the buffers it is given. The IV and data are by-value
    // parameters, so the caller's strings stay unchanged and can be used for the next call. The
    // data length must be a multiple of 32, since nothing is padded here.
    mcrypt_generic_init(td, const_cast<char*>(key.data()), static_cast<int>(key.size()), iv.data());
    if (decrypt)
        mdecrypt_generic(td, data.data(), static_cast<int>(data.size()));
    else
        mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    return data;
}

TEST(StringCipher, AgreesWithLibmcryptOnRandomRoundTrips) {
    // The fixed seed gives the same 20 rounds on each run, so a failing round number can be
    // reproduced.
    std::mt19937 gen(7);
    auto bytes = [&](size_t n) {
        std::string s(n, '\0');
        for (auto& c : s)
            c = static_cast<char>(gen());
        return s;
    };
    for (int round = 0; round < 20; ++round) {
        // Lengths run from 0 to 199, from padding alone up to seven blocks. The bytes are
        // arbitrary, so zero bytes inside the text or the pass phrase must survive too.
        std::string plain = bytes(gen() % 200), salt = bytes(32), iv = bytes(32);
        std::string pass = bytes(1 + gen() % 12);
        std::string stored = cipher::Encrypt(plain, pass, salt, iv);
        std::string body = cipher::Base64Decode(stored)->substr(64);
        // The key as the stored form states it, derived apart from the code under test.
        std::string key(32, '\0');
        ASSERT_EQ(PKCS5_PBKDF2_HMAC_SHA1(pass.data(), static_cast<int>(pass.size()),
                                         reinterpret_cast<const unsigned char*>(salt.data()),
                                         static_cast<int>(salt.size()), 1000, 32,
                                         reinterpret_cast<unsigned char*>(key.data())),
                  1);

        // Rebuilds the padding apart from the cipher: 40 bytes leave 8 in the last block, so 24
        // bytes of value 24 follow, and 64 bytes get a whole block of 32s.
        size_t pad = 32 - plain.size() % 32;
        std::string padded = plain + std::string(pad, static_cast<char>(pad));
        // Three directions are compared: both sides encipher to the same bytes, the library
        // deciphers our body, and Decrypt reads a text assembled from the library's output.
        EXPECT_EQ(Hex(McryptCbc(key, iv, padded, false)), Hex(body)) << round;
        EXPECT_EQ(Hex(McryptCbc(key, iv, body, true)), Hex(padded)) << round;
        EXPECT_EQ(cipher::Decrypt(
                      cipher::Base64Encode(salt + iv + McryptCbc(key, iv, padded, false)), pass),
                  plain)
            << round;
    }
}

}  // namespace
