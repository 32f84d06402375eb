/*
 * Implements the fixed-point amount: a signed 64-bit count of ten-thousandths. Every way in (from
 * double, from text, from a whole number) and every operation checks the 64-bit range, and reports
 * failure by throwing CalcError or, in read, times and fits, by giving nothing or false. Rounding
 * goes to the nearest ten-thousandth with ties to the even digit. 128-bit integers hold
 * intermediate values that can pass the 64-bit range, as in products and in CurrencySum.
 */
#include "core/currency.h"

#include "core/calc_error.h"

#include <cmath>
#include <limits>

namespace fiscalia {

namespace {
// __extension__ keeps compilers that warn about the non-standard __int128 type quiet.
__extension__ typedef __int128 Int128;
// 2^63 as a double: the first value that no longer fits a signed 64-bit count.
constexpr double TwoTo63 = 9223372036854775808.0;
} // namespace

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw CalcError("amount is not a number");
    // std::nearbyint follows the default rounding mode, round-half-to-even.
    const double scaled = std::nearbyint(value * static_cast<double>(Scale));
    // 2^63 itself does not fit an int64 while -2^63 does, hence the strict upper bound and the
    // inclusive lower one.
    if (!(scaled >= -TwoTo63 && scaled < TwoTo63))
        throw CalcError("amount out of range");
    // nearbyint has left a whole number, so the cast loses nothing once the range holds; for
    // example, a scaled 12344.5 has become 12344 and 12345.5 has become 12346.
    return fromRaw(static_cast<std::int64_t>(scaled));
}

bool Currency::fits(double value)
{
    if (!std::isfinite(value))
        return false;
    const double scaled = std::nearbyint(value * static_cast<double>(Scale));
    // This must stay the same test as in fromDouble, so that a true answer guarantees fromDouble
    // will not throw.
    return scaled >= -TwoTo63 && scaled < TwoTo63;
}

std::optional<Currency> Currency::read(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // The amount in ten-thousandths, and what lies beyond the fourth decimal.
    Int128 raw = 0;
    int decimals = -1;       // -1: no point yet
    int firstBeyond = -1;    // the fifth decimal
    bool moreBeyond = false; // any other digit after it
    // Capping the magnitude at 2^64 as digits come in keeps the Int128 far from its own overflow
    // however long the text is, and anything that large fails the 64-bit check anyway.
    const Int128 limit = Int128(1) << 64;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // Only the first point counts; a second one ends the number like any other character, so
        // "1.2.3" reads 1.2.
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        const int digit = c - '0';
        // Digits up to the fourth decimal join raw, the fifth is kept for rounding, and later ones
        // matter only if nonzero.
        if (decimals < 0 || decimals < 4) {
            raw = raw * 10 + digit;
            if (raw > limit)
                return std::nullopt;
            if (decimals >= 0)
                ++decimals;
        } else if (firstBeyond < 0) {
            firstBeyond = digit;
        } else if (digit > 0) {
            moreBeyond = true;
        }
    }
    // Scales to ten-thousandths whatever number of decimals was written: "12.5" has raw 125 with
    // one decimal, which becomes 125000.
    for (int d = std::max(decimals, 0); d < 4; ++d)
        raw *= 10;
    if (raw > limit)
        return std::nullopt;
    // Ties go to even on the magnitude: "1.23455" has raw 12345 and a lone fifth digit 5, and
    // 12345 is odd, so it becomes 12346. "1.23445" stays 12344, and "1.234451" becomes 12345
    // because a digit follows the 5. Rounding before applying the sign keeps negatives symmetric.
    if (firstBeyond > 5 || (firstBeyond == 5 && (moreBeyond || raw % 2 != 0)))
        ++raw;
    const Int128 signedRaw = negative ? -raw : raw;
    // The most negative int64 passes, because its magnitude fits the Int128 before negation.
    if (signedRaw > std::numeric_limits<std::int64_t>::max() || signedRaw < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return fromRaw(static_cast<std::int64_t>(signedRaw));
}

Currency Currency::fromInt(std::int64_t whole)
{
    std::int64_t raw = 0;
    // Fails for any whole number beyond about 9.22e14 in either direction.
    if (__builtin_mul_overflow(whole, Scale, &raw))
        throw CalcError("amount out of range");
    return fromRaw(raw);
}

std::string Currency::toPlainString() const
{
    const bool negative = raw_ < 0;
    // Work on the magnitude as unsigned so that the most negative value is safe.
    const std::uint64_t magnitude = negative ? (~static_cast<std::uint64_t>(raw_) + 1u)
                                             : static_cast<std::uint64_t>(raw_);
    std::string text = std::to_string(magnitude / Scale);
    std::uint64_t fraction = magnitude % Scale;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // Pads the fraction to four digits before trimming trailing zeros. Raw -5000 gives
        // fraction "5000", trimmed to "5", so "-0.5"; a fraction of 5 pads to "0005", giving
        // "0.0005".
        digits.insert(0, 4 - digits.size(), '0');
        while (digits.back() == '0')
            digits.pop_back();
        text += '.' + digits;
    }
    return negative ? '-' + text : text;
}

Currency Currency::operator+(Currency other) const
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(raw_, other.raw_, &sum))
        throw CalcError("amount overflow");
    return fromRaw(sum);
}

Currency Currency::operator-(Currency other) const
{
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(raw_, other.raw_, &difference))
        throw CalcError("amount overflow");
    return fromRaw(difference);
}

Currency Currency::operator-() const
{
    // Negating by subtracting from zero makes the most negative amount throw instead of wrapping.
    return Currency() - *this;
}

std::optional<Currency> Currency::times(Currency other) const
{
    // raw = a * b / 10000, rounded half to even, computed exactly in 128 bits.
    const Int128 product = static_cast<Int128>(raw_) * other.raw_;
    // Integer division truncates toward zero and the remainder takes the product's sign, so
    // rounding compares twice the remainder's size with Scale and steps away from zero.
    Int128 quotient = product / Scale;
    const Int128 remainder = product % Scale;
    const Int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    // For example, 2.5 times 0.0003 is product 75000, quotient 7 and remainder 5000: a tie with an
    // odd quotient, so 8 (0.0008). 1.5 times 0.0003 gives 45000 and stays at 4.
    if (twice > Scale || (twice == Scale && (quotient % 2) != 0))
        quotient += product < 0 ? -1 : 1;
    if (quotient > std::numeric_limits<std::int64_t>::max()
        || quotient < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return fromRaw(static_cast<std::int64_t>(quotient));
}

Currency Currency::operator*(Currency other) const
{
    const std::optional<Currency> product = times(other);
    // operator* is times with the missing result turned into a throw.
    if (!product)
        throw CalcError("amount overflow");
    return *product;
}

bool CurrencySum::fits() const
{
    // The running sum may leave the range midway; only this final check decides.
    return raw_ >= std::numeric_limits<std::int64_t>::min() && raw_ <= std::numeric_limits<std::int64_t>::max();
}

Currency CurrencySum::value() const
{
    if (!fits())
        throw CalcError("sum outside what an amount holds");
    return Currency::fromRaw(static_cast<std::int64_t>(raw_));
}

double roundToCurrency(double value)
{
    // Throws as fromDouble does for NaN, infinities and values out of range.
    return Currency::fromDouble(value).toDouble();
}

std::int16_t toInt16(double value)
{
    if (!std::isfinite(value))
        throw CalcError("count is not a number");
    // Ties go to even: 2.5 gives 2, and 32767.5 gives 32768, which then fails the range check.
    const double rounded = std::nearbyint(value);
    if (rounded < -32768.0 || rounded > 32767.0)
        throw CalcError("count out of range");
    return static_cast<std::int16_t>(rounded);
}

} // namespace fiscalia
