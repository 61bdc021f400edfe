// Hand-written: no maintained library offers Rijndael with its 256-bit block, only AES.
#include "platform/Rijndael.h"

#include "platform/Failure.h"

namespace eng {

namespace {

using State = uint8_t[4][8];  // [row][column]; input byte i goes to row i % 4, column i / 4

// Multiplies by x in GF(2^8): a bit shifted out at the top is folded back with 0x1b, so 0x80
// becomes 0x1b, while 0x57 becomes plain 0xae.
uint8_t XTime(uint8_t a) {
    return static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0));
}

// XORs together the doublings of a that match the set bits of b: 0x57 times 3 is 0x57 ^ 0xae =
// 0xf9.
uint8_t Mul(uint8_t a, uint8_t b) {
    uint8_t p = 0;
    for (; b; b >>= 1, a = XTime(a))
        if (b & 1) p ^= a;
    return p;
}

struct Boxes {
    uint8_t sbox[256], inv[256];
    uint8_t mul[16][256];  // mul[b][a] = a * b, for the small factors of the column mixes
    Boxes() {
        for (int b = 0; b < 16; ++b)
            for (int a = 0; a < 256; ++a)
                mul[b][a] = Mul(static_cast<uint8_t>(a), static_cast<uint8_t>(b));
        for (int x = 0; x < 256; ++x) {
            uint8_t invx = 0;  // multiplicative inverse in GF(2^8), 0 for 0
            for (int y = 1; y < 256 && x; ++y)
                if (Mul(static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == 1) {
                    invx = static_cast<uint8_t>(y);
                    break;
                }
            uint8_t s = invx;
            // The inverse is XORed with its own rotations left by 1 to 4 bits, then with 0x63; x =
            // 0 has inverse 0 and so maps to 0x63.
            for (int i = 1; i <= 4; ++i)
                s ^= static_cast<uint8_t>((invx << i) | (invx >> (8 - i)));
            s ^= 0x63;
            sbox[x] = s;
            inv[s] = static_cast<uint8_t>(x);
        }
    }
};

const Boxes& B() {
    static const Boxes boxes;
    return boxes;
}

// Row r moves left by these many columns for an 8-column block.
constexpr int kShift[4] = {0, 1, 3, 4};

uint32_t SubWord(uint32_t w) {
    const auto& s = B().sbox;
    return (uint32_t{s[w >> 24]} << 24) | (uint32_t{s[(w >> 16) & 0xff]} << 16) |
           (uint32_t{s[(w >> 8) & 0xff]} << 8) | s[w & 0xff];
}

// The top byte of each key word goes to row 0. XOR undoes itself, so both directions use this
// step.
void AddRoundKey(State& st, const uint32_t* w) {
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 4; ++r)
            st[r][c] ^= static_cast<uint8_t>(w[c] >> (24 - 8 * r));
}

void Substitute(State& st, const uint8_t* box) {
    for (auto& row : st)
        for (auto& b : row)
            b = box[b];
}

// Left by 8 - n equals right by n: row 2 moves by 3 when encrypting and by 5 to undo it, 8 in all.
void ShiftRows(State& st, bool inverse) {
    for (int r = 1; r < 4; ++r) {
        uint8_t row[8];
        for (int c = 0; c < 8; ++c)
            row[c] = st[r][(c + (inverse ? 8 - kShift[r] : kShift[r])) % 8];
        for (int c = 0; c < 8; ++c)
            st[r][c] = row[c];
    }
}

void MixColumns(State& st, const uint8_t (&m)[4]) {
    const auto& t = B().mul;
    const uint8_t* m0 = t[m[0]];
    const uint8_t* m1 = t[m[1]];
    const uint8_t* m2 = t[m[2]];
    const uint8_t* m3 = t[m[3]];
    for (int c = 0; c < 8; ++c) {
        // Copied because the rows are overwritten one by one. Each row turns the factors one place
        // further; with kMix, row 0 is 2*c0 ^ 3*c1 ^ c2 ^ c3.
        uint8_t col[4] = {st[0][c], st[1][c], st[2][c], st[3][c]};
        for (int r = 0; r < 4; ++r)
            st[r][c] =
                m0[col[r]] ^ m1[col[(r + 1) % 4]] ^ m2[col[(r + 2) % 4]] ^ m3[col[(r + 3) % 4]];
    }
}

constexpr uint8_t kMix[4] = {2, 3, 1, 1}, kInvMix[4] = {14, 11, 13, 9};

void Load(State& st, const uint8_t* in) {
    for (int i = 0; i < 32; ++i)
        st[i % 4][i / 4] = in[i];
}

void Store(const State& st, uint8_t* out) {
    for (int i = 0; i < 32; ++i)
        out[i] = st[i % 4][i / 4];
}

}  // namespace

Rijndael256::Rijndael256(std::string_view key) {
    const int nk = static_cast<int>(key.size() / 4);
    if (key.size() != 16 && key.size() != 24 && key.size() != 32)
        throw UsageError("Rijndael key must be 16, 24 or 32 bytes");
    const int total = kColumns * (kRounds + 1);
    for (int i = 0; i < nk; ++i)
        roundKeys_[i] = (uint32_t{static_cast<uint8_t>(key[4 * i])} << 24) |
                        (uint32_t{static_cast<uint8_t>(key[4 * i + 1])} << 16) |
                        (uint32_t{static_cast<uint8_t>(key[4 * i + 2])} << 8) |
                        static_cast<uint8_t>(key[4 * i + 3]);
    uint8_t rcon = 1;
    for (int i = nk; i < total; ++i) {
        uint32_t t = roundKeys_[i - 1];
        // Every nk-th word is rotated one byte, substituted and given the round constant. A
        // 16-byte key needs 29 constants, so XTime must wrap: 0x80 is followed by 0x1b.
        if (i % nk == 0) {
            t = SubWord((t << 8) | (t >> 24)) ^ (uint32_t{rcon} << 24);
            rcon = XTime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            // Only a 32-byte key (nk = 8) gets here: the word in the middle of each group is
            // substituted without rotation.
            t = SubWord(t);
        }
        roundKeys_[i] = roundKeys_[i - nk] ^ t;
    }
}

// The input is copied into the state first, so in and out may be the same buffer.
void Rijndael256::EncryptBlock(const uint8_t* in, uint8_t* out) const {
    State st;
    Load(st, in);
    AddRoundKey(st, &roundKeys_[0]);
    for (int round = 1; round <= kRounds; ++round) {
        Substitute(st, B().sbox);
        ShiftRows(st, false);
        if (round != kRounds) MixColumns(st, kMix);
        AddRoundKey(st, &roundKeys_[round * kColumns]);
    }
    Store(st, out);
}

// Undoes the rounds from last to first, each step in reverse order. The round key comes off before
// the mix is inverted, so the encryption keys serve unchanged.
void Rijndael256::DecryptBlock(const uint8_t* in, uint8_t* out) const {
    State st;
    Load(st, in);
    for (int round = kRounds; round >= 1; --round) {
        AddRoundKey(st, &roundKeys_[round * kColumns]);
        if (round != kRounds) MixColumns(st, kInvMix);
        ShiftRows(st, true);
        Substitute(st, B().inv);
    }
    AddRoundKey(st, &roundKeys_[0]);
    Store(st, out);
}

}  // namespace eng
