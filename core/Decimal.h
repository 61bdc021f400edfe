#pragma once
// A base-ten number, mantissa x 10^-scale, for sums of money that must hit exact steps such as
// 0.01 (a double's 0.004 + 0.004 + 0.002 is not 0.01). Hand-written: the few operations needed
// here do not justify an arbitrary-precision library.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

class Decimal {
  public:
    Decimal() = default;
    // mantissa x 10^-scale; scale 0 to 18.
    Decimal(int64_t mantissa, int scale);

    // The float rounded to 7 significant digits (what a float can hold).
    static Decimal FromFloat(float v);
    // Leading and trailing white space, a leading sign, digits with at most one `separator`, an
    // optional exponent ("1e-3"). Nothing else. Digits past the 18th decimal place are rounded
    // away; nullopt also when more than 18 digits remain.
    static std::optional<Decimal> Parse(const std::string& text, char separator = '.');

    // Plain digits without exponent or trailing zeros: "0", "-0.004", "12.5".
    std::string ToString(char separator = '.') const;
    double ToDouble() const;

    // Exact while the sum fits; past that the finer operand is rounded to the coarser scale.
    Decimal operator+(const Decimal& o) const;
    std::strong_ordering operator<=>(const Decimal& o) const;
    bool operator==(const Decimal& o) const { return (*this <=> o) == 0; }

    int64_t mantissa() const { return mantissa_; }
    int scale() const { return scale_; }

  private:
    void Normalize();
    int64_t mantissa_ = 0;
    int scale_ = 0;
};
