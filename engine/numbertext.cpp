#include "numbertext.h"

#include "platform/exception.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace vavavad {

namespace {

constexpr int kPrecision = 15;

// Beyond this many significant digits the rest only matters as "something non-zero
// follows": 767 digits decide the rounding of any double, so 800 are plenty and a pasted
// megabyte of digits costs one pass over the text.
constexpr std::size_t kMaxDigits = 800;

// Decimal exponents far outside the double range are settled without asking
// std::from_chars, which also keeps the exponent string short.
constexpr long long kOverflowExponent = 400;
constexpr long long kExponentCap = 1'000'000'000'000LL;

// Every power of ten a double holds exactly.
constexpr std::array<double, 23> kPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

[[noreturn]] void notANumber(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) {
        shown += "...";
    }
    throw EConvertError("'" + shown + "' n'est pas une valeur numérique correcte");
}

} // namespace

std::string NumberToText(double value, char separator) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    if (value == 0) {
        return "0";
    }
    // Whole numbers below 10^15 have at most 15 digits: they are written as they are, the
    // common case of every standard value from 10 ohms up.
    // (Plain conversions rather than trunc and llround, which are library calls on SSE2.)
    if (std::abs(value) < 1e15 && static_cast<double>(static_cast<long long>(value)) == value) {
        std::array<char, 24> whole;
        const auto end =
            std::to_chars(whole.data(), whole.data() + whole.size(), static_cast<long long>(value))
                .ptr;
        return std::string(whole.data(), end);
    }

    // Likewise a double that is the nearest one to some n/10 is written as n/10: most of
    // the gold values, from 1 to 9.1 ohms, are such doubles.
    if (std::abs(value) < 1e14) {
        // A candidate only: the check below turns away a wrong one.
        const long long tenths = static_cast<long long>(value * 10 + (value < 0 ? -0.5 : 0.5));
        if (static_cast<double>(tenths) / 10 == value) {
            const long long magnitude = tenths < 0 ? -tenths : tenths;
            std::array<char, 24> out;
            char* p = out.data();
            if (tenths < 0) {
                *p++ = '-';
            }
            // Room is left for the separator and the tenths digit.
            p = std::to_chars(p, out.data() + out.size() - 2, magnitude / 10).ptr;
            *p++ = separator;
            *p++ = static_cast<char>('0' + magnitude % 10);
            return std::string(out.data(), p);
        }
    }

    // The shortest digits that read back as this double come first: when there are at
    // most 15 of them they are also the value rounded to 15 digits, because normal
    // doubles lie closer together than 15-digit decimals. Subnormals, and doubles such
    // as 8.200000000000001, need the explicit rounding, which the library does several
    // times more slowly.
    std::array<char, 64> buf;
    auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
    // buf looks like "-6.8e+03": sign, first digit, point, the other digits.
    const std::size_t sign = value < 0 ? 1 : 0;
    if (std::abs(value) < std::numeric_limits<double>::min() ||
        std::string_view(buf.data(), res.ptr).find('e') > sign + 1 + kPrecision) {
        res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                            std::chars_format::scientific, kPrecision - 1);
    }
    const std::string_view sci(buf.data(), res.ptr);
    const std::size_t ePos = sci.find('e');

    std::array<char, kPrecision> digits;
    int count = 0;
    for (char c : sci.substr(0, ePos)) {
        if (isDigit(c)) {
            digits[static_cast<std::size_t>(count++)] = c;
        }
    }
    while (count > 1 && digits[static_cast<std::size_t>(count - 1)] == '0') {
        --count;
    }
    int exponent = 0;
    std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(),
                    exponent);

    // Longest layout: "-0,0000" and 15 digits, or "-d,ddddddddddddddE-308".
    std::array<char, 32> out;
    char* p = out.data();
    const auto put = [&p](const char* from, int n) {
        for (int k = 0; k < n; ++k) {
            *p++ = from[k];
        }
    };
    if (sign != 0) {
        *p++ = '-';
    }
    if (exponent >= kPrecision || exponent < -5) {
        *p++ = digits[0];
        if (count > 1) {
            *p++ = separator;
            put(digits.data() + 1, count - 1);
        }
        *p++ = 'E';
        p = std::to_chars(p, out.data() + out.size(), exponent).ptr;
    } else if (exponent < 0) {
        *p++ = '0';
        *p++ = separator;
        for (int k = 0; k < -exponent - 1; ++k) {
            *p++ = '0';
        }
        put(digits.data(), count);
    } else if (count <= exponent + 1) {
        put(digits.data(), count);
        for (int k = 0; k < exponent + 1 - count; ++k) {
            *p++ = '0';
        }
    } else {
        put(digits.data(), exponent + 1);
        *p++ = separator;
        put(digits.data() + exponent + 1, count - exponent - 1);
    }
    return std::string(out.data(), p);
}

double TextToNumber(std::string_view text, char separator) {
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && text[i] == ' ') {
        ++i;
    }
    while (end > i && text[end - 1] == ' ') {
        --end;
    }

    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // The value is digits x 10^scale, with leading zeros left out of digits. A buffer on
    // the stack: this runs on every keystroke.
    std::array<char, kMaxDigits + 2 + 24> buffer;
    std::size_t count = 0;
    long long scale = 0;
    bool sticky = false; // a non-zero digit was dropped beyond kMaxDigits
    bool seenSeparator = false;
    bool seenSignificand = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c == separator && !seenSeparator) {
            seenSeparator = true;
            seenSignificand = true;
            continue;
        }
        if (!isDigit(c)) {
            break;
        }
        seenSignificand = true;
        if (count == 0 && c == '0') {
            if (seenSeparator) {
                --scale;
            }
        } else if (count < kMaxDigits) {
            buffer[count++] = c;
            if (seenSeparator) {
                --scale;
            }
        } else {
            sticky = sticky || c != '0';
            if (!seenSeparator) {
                ++scale;
            }
        }
    }
    if (!seenSignificand) {
        notANumber(text);
    }

    long long exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        for (; i < end && isDigit(text[i]); ++i) {
            if (exponent < kExponentCap) {
                exponent = exponent * 10 + (text[i] - '0');
            }
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (i != end) {
        notANumber(text);
    }

    const double zero = negative ? -0.0 : 0.0;
    if (count == 0) {
        return zero;
    }
    if (sticky) {
        buffer[count++] = '1';
        --scale;
    }
    const long long power = scale + exponent;
    // Up to 15 digits make an integer that a double holds exactly, and so is every power
    // of ten up to 1e22: one multiplication or division then rounds correctly, and
    // nearly every typed value is read without from_chars.
    if (count <= 15 && power >= -22 && power <= 22) {
        long long whole = 0;
        for (std::size_t k = 0; k < count; ++k) {
            whole = whole * 10 + (buffer[k] - '0');
        }
        const double scaled = power >= 0 ? static_cast<double>(whole) * kPowersOfTen[power]
                                         : static_cast<double>(whole) / kPowersOfTen[-power];
        return negative ? -scaled : scaled;
    }
    const long long leading = power + static_cast<long long>(count) - 1;
    if (leading > kOverflowExponent) {
        throw EOverflow("Dépassement de capacité");
    }
    if (leading < -kOverflowExponent) {
        return zero;
    }

    buffer[count++] = 'e';
    char* const last =
        std::to_chars(buffer.data() + count, buffer.data() + buffer.size(), power).ptr;
    double value = 0;
    const auto res = std::from_chars(buffer.data(), last, value);
    if (res.ec == std::errc::result_out_of_range) {
        if (leading > 0) {
            throw EOverflow("Dépassement de capacité");
        }
        return zero;
    }
    if (res.ec != std::errc() || res.ptr != last) {
        notANumber(text);
    }
    return negative ? -value : value;
}

} // namespace vavavad
