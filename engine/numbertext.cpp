#include "numbertext.h"

#include "platform/exception.h"

#include <array>
#include <charconv>
#include <cmath>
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
    if (std::abs(value) < 1e15 && value == std::trunc(value)) {
        std::array<char, 24> whole{};
        const auto end =
            std::to_chars(whole.data(), whole.data() + whole.size(), static_cast<long long>(value))
                .ptr;
        return std::string(whole.data(), end);
    }

    // Round to 15 significant digits once; the layout below only moves the point.
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::scientific, kPrecision - 1);
    const std::string_view sci(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
    // sci looks like "-6.80000000000000e+03".
    const std::size_t ePos = sci.find('e');
    const bool negative = sci.front() == '-';
    std::string digits;
    for (char c : sci.substr(0, ePos)) {
        if (isDigit(c)) {
            digits += c;
        }
    }
    int exponent = 0;
    std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(),
                    exponent);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }

    std::string text;
    if (negative) {
        text += '-';
    }
    const int count = static_cast<int>(digits.size());
    if (exponent >= kPrecision || exponent < -5) {
        text += digits[0];
        if (count > 1) {
            text += separator;
            text.append(digits, 1);
        }
        text += 'E';
        text += std::to_string(exponent);
    } else if (exponent < 0) {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else if (count <= exponent + 1) {
        text += digits;
        text.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        text.append(digits, 0, static_cast<std::size_t>(exponent + 1));
        text += separator;
        text.append(digits, static_cast<std::size_t>(exponent + 1));
    }
    return text;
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
