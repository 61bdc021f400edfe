#include "core/Decimal.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {
// 10^18 is the largest power of ten that fits in int64_t, so Pow10 is good for exponents up to
// this scale.
constexpr int kMaxScale = 18;

int64_t Pow10(int n) {
    int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// m x 10^by, or nullopt on overflow.
std::optional<int64_t> Scaled(int64_t m, int by) {
    int64_t out = m;
    for (int i = 0; i < by; ++i)
        if (__builtin_mul_overflow(out, 10, &out)) return std::nullopt;
    return out;
}

int Sign(int64_t m) {
    return (m > 0) - (m < 0);
}

// m / 10^by, rounded half away from zero.
int64_t RoundedDown(int64_t m, int by) {
    if (by > kMaxScale) return 0;
    int64_t p = Pow10(by), q = m / p, r = m % p;
    // Division truncates towards zero, so the remainder decides: -25 by one place gives q = -2, r
    // = -5, and 10 >= 10 moves q to -3. The sign comes from m because q may be 0, as for -7, which
    // becomes -1.
    if (2 * (r < 0 ? -r : r) >= p) q += Sign(m);
    return q;
}
}  // namespace

Decimal::Decimal(int64_t mantissa, int scale) : mantissa_(mantissa), scale_(scale) {
    if (scale < 0 || scale > kMaxScale) throw std::out_of_range("decimal scale out of range");
    Normalize();
}

// For example, mantissa 1500 with scale 3 becomes 15 with scale 1. Zeros are removed only while
// the scale is above 0, so the integer 100 keeps its own.
void Decimal::Normalize() {
    while (scale_ > 0 && mantissa_ % 10 == 0) {
        mantissa_ /= 10;
        --scale_;
    }
    if (mantissa_ == 0) scale_ = 0;
}

Decimal Decimal::FromFloat(float v) {
    char text[32];
    // Seven significant digits drop the binary noise: 0.1f prints as 1.000000e-01 and becomes
    // exactly 0.1. Infinity, NaN and values too large for Parse end in the exception below.
    std::snprintf(text, sizeof text, "%.6e", static_cast<double>(v));
    auto d = Parse(text);
    if (!d) throw std::out_of_range(std::string("no decimal for ") + text);
    return *d;
}

// Accepts surrounding blanks, one sign, digits with at most one separator, and an exponent;
// anything else gives nullopt. "-1.25e1" collects the digits 125 with fraction 2 and exponent 1,
// so the scale is 1 and the result -12.5.
std::optional<Decimal> Decimal::Parse(const std::string& text, char separator) {
    size_t i = 0, n = text.size();
    auto space = [&](size_t k) { return std::isspace(static_cast<unsigned char>(text[k])) != 0; };
    // Checks the bound itself, unlike space, whose callers must test the index first.
    auto digit = [&](size_t k) {
        return k < n && std::isdigit(static_cast<unsigned char>(text[k]));
    };
    while (i < n && space(i))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Digits as written, with the count of those after the separator.
    std::string digits;
    int fraction = 0;
    bool seenSeparator = false;
    for (; i < n; ++i) {
        if (digit(i)) {
            digits += text[i];
            fraction += seenSeparator ? 1 : 0;
        } else if (text[i] == separator && !seenSeparator) {
            seenSeparator = true;
        } else {
            // A second separator also stops here; the check for leftover text then rejects input
            // such as "1.2.3".
            break;
        }
    }
    if (digits.empty()) return std::nullopt;
    long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t k = i + 1;
        bool expNegative = false;
        if (k < n && (text[k] == '+' || text[k] == '-')) expNegative = text[k++] == '-';
        if (!digit(k)) return std::nullopt;
        // The exponent stops growing once it reaches 100000, so it cannot overflow, but its
        // remaining digits are still consumed.
        for (; digit(k); ++k)
            if (exponent < 100000) exponent = exponent * 10 + (text[k] - '0');
        exponent = expNegative ? -exponent : exponent;
        i = k;
    }
    while (i < n && space(i))
        ++i;
    if (i != n) return std::nullopt;

    // value = digits x 10^-(fraction - exponent)
    size_t lead = digits.find_first_not_of('0');
    // Zero is settled here whatever its sign or exponent, so the code below can rely on a nonzero
    // first digit.
    if (lead == std::string::npos) return Decimal();
    digits.erase(0, lead);
    long scale = fraction - exponent;
    // Round away what lies past the 18th decimal place.
    if (scale > kMaxScale) {
        long drop = scale - kMaxScale;
        // With more places to drop than digits, the value is below a tenth of the last kept place
        // and rounds to zero.
        if (drop > static_cast<long>(digits.size())) return Decimal();
        bool up = drop > 0 && digits[digits.size() - static_cast<size_t>(drop)] >= '5';
        digits.erase(digits.size() - static_cast<size_t>(drop));
        scale = kMaxScale;
        // All digits may be dropped and still round up: "6e-19" leaves "0", which becomes 1 at
        // scale 18.
        if (digits.empty()) digits = "0";
        if (up) {
            // Carries through trailing nines: 199 becomes 200, and 99 becomes 00 and then gets a
            // leading 1.
            int k = static_cast<int>(digits.size()) - 1;
            while (k >= 0 && digits[k] == '9')
                digits[k--] = '0';
            if (k < 0)
                digits.insert(0, "1");
            else
                ++digits[k];
        }
    }
    // Counts the zeros that the next loop would append, so a huge exponent is refused before any
    // padding. "1e17" passes with 18 digits, "1e18" does not.
    if (scale + 18 < static_cast<long>(digits.size())) return std::nullopt;  // over 18 digits
    for (; scale < 0; ++scale)
        digits += '0';
    if (digits.size() > 18) return std::nullopt;
    // At most 18 digits remain, so neither the conversion nor the negation can overflow.
    int64_t m = std::strtoll(digits.c_str(), nullptr, 10);
    return Decimal(negative ? -m : m, static_cast<int>(scale));
}

std::string Decimal::ToString(char separator) const {
    // Negating as unsigned also works for the smallest int64_t, whose positive counterpart does
    // not fit.
    uint64_t magnitude = mantissa_ < 0 ? 0 - static_cast<uint64_t>(mantissa_) : mantissa_;
    std::string digits = std::to_string(magnitude);
    if (scale_ > 0) {
        // Pads so that a digit stands before the separator: 12 with scale 3 becomes 0012, then
        // 0.012.
        if (static_cast<int>(digits.size()) <= scale_)
            digits.insert(0, static_cast<size_t>(scale_ + 1) - digits.size(), '0');
        digits.insert(digits.size() - static_cast<size_t>(scale_), 1, separator);
    }
    return mantissa_ < 0 ? "-" + digits : digits;
}

double Decimal::ToDouble() const {
    // Through the shortest text, so 0.012 becomes the double nearest 0.012.
    return std::strtod(ToString().c_str(), nullptr);
}

Decimal Decimal::operator+(const Decimal& o) const {
    const Decimal& fine = scale_ >= o.scale_ ? *this : o;
    const Decimal& coarse = scale_ >= o.scale_ ? o : *this;
    int64_t sum = 0;
    // The exact path: for 1.5 + 0.25 the coarse 15 is lifted to 150, and 150 + 25 gives 175 at
    // scale 2.
    auto lifted = Scaled(coarse.mantissa_, fine.scale_ - coarse.scale_);
    if (lifted && !__builtin_add_overflow(*lifted, fine.mantissa_, &sum))
        return Decimal(sum, fine.scale_);
    // When the exact sum does not fit, the finer operand is rounded to the coarser scale, giving
    // up its last places. Only if that sum overflows too does the addition throw.
    int64_t rounded = RoundedDown(fine.mantissa_, fine.scale_ - coarse.scale_);
    if (__builtin_add_overflow(coarse.mantissa_, rounded, &sum))
        throw std::overflow_error("decimal sum out of range");
    return Decimal(sum, coarse.scale_);
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
    int sign = Sign(mantissa_);
    // From here on both values are nonzero and have the same sign, which the overflow case below
    // depends on.
    if (sign != Sign(o.mantissa_) || sign == 0) return sign <=> Sign(o.mantissa_);
    const Decimal& fine = scale_ >= o.scale_ ? *this : o;
    const Decimal& coarse = scale_ >= o.scale_ ? o : *this;
    auto lifted = Scaled(coarse.mantissa_, fine.scale_ - coarse.scale_);
    // A lift that overflows is larger in magnitude than any mantissa.
    std::strong_ordering coarseVsFine = lifted ? *lifted <=> fine.mantissa_ : sign <=> 0;
    // The comparison was made as coarse against fine, so it is reversed when this object is the
    // fine one. For 1.25 against 1.5, 150 against 125 gives greater, which turns into less.
    return &coarse == this ? coarseVsFine : 0 <=> coarseVsFine;
}
