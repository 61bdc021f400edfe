#pragma once
// The Rijndael block cipher with a 256-bit block (8 columns) and a 128-, 192- or 256-bit key,
// 14 rounds. Not AES: AES fixes the block at 128 bits.
#include <array>
#include <cstdint>
#include <string_view>

namespace eng {

class Rijndael256 {
  public:
    static constexpr size_t kBlock = 32;
    using Block = std::array<uint8_t, kBlock>;

    // The key is 16, 24 or 32 bytes; any other length throws UsageError.
    explicit Rijndael256(std::string_view key);
    void EncryptBlock(const uint8_t* in, uint8_t* out) const;
    void DecryptBlock(const uint8_t* in, uint8_t* out) const;

  private:
    static constexpr int kColumns = 8, kRounds = 14;
    std::array<uint32_t, kColumns*(kRounds + 1)> roundKeys_{};
};

}  // namespace eng
