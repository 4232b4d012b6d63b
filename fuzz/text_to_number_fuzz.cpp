// libFuzzer target for the number reader and writer. Every input is read twice: once by
// the engine, once by a second, deliberately naive reader kept here (a table-driven state
// machine for the syntax, the C library's strtod for the rounding). The two must agree on
// accept or reject, on the exception kind and on every bit of the result. Each value read
// is then written back with NumberToText, which must give exactly the 15-digit rounding
// that printf computes, and must read back again.
//
// Input layout: the first byte chooses the mode and the separator.
//   ',' or '.'   the rest is the typed text, with that separator;
//   other bytes  the low bit picks the separator (1: ',', 0: '.'). With bit 1 clear the
//                rest is the text, as above; with bit 1 set the rest describes a double
//                and the text is built at (or just off) the exact midpoint between it and
//                the next double up, where a reader that rounds carelessly goes wrong.
// Whenever at least 8 bytes follow the first, they are also taken as the bits of a double
// and NumberToText is checked on it, so NaNs, infinities and subnormals get written too.

#include "engine/numbertext.h"
#include "platform/exception.h"

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <stdlib.h>
#include <string>
#include <string_view>

namespace {

enum class Outcome { Value, ConvertError, Overflow };

struct Reading {
    Outcome outcome = Outcome::ConvertError;
    double value = 0;
};

const char* outcomeName(Outcome o) {
    switch (o) {
    case Outcome::Value:
        return "value";
    case Outcome::ConvertError:
        return "EConvertError";
    case Outcome::Overflow:
        return "EOverflow";
    }
    return "?";
}

std::string printable(std::string_view text) {
    constexpr std::size_t kShown = 300;
    std::string out;
    for (std::size_t k = 0; k < text.size() && k < kShown; ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (text.size() > kShown) {
        out += "...";
    }
    return out;
}

std::uint64_t bitsOf(double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

[[noreturn]] void fail(const char* what, std::string_view text, char sep,
                       const std::string& detail) {
    std::fprintf(stderr,
                 "\n*** numbertext disagreement: %s\n    separator '%c', text (%zu bytes) \"%s\"\n"
                 "    %s\n",
                 what, sep, text.size(), printable(text).c_str(), detail.c_str());
    std::abort();
}

std::string describe(const Reading& r) {
    if (r.outcome != Outcome::Value) {
        return outcomeName(r.outcome);
    }
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.17g (bits %016llx)", r.value,
                  static_cast<unsigned long long>(bitsOf(r.value)));
    return buf;
}

// ---- The oracle's syntax: a transition table over character classes. ----

enum Cls { cSpace, cSign, cDigit, cSep, cExp, cOther, kClasses };
enum St { sLead, sSigned, sInt, sFrac, sExpMark, sExpSigned, sExpDigits, sTrail, sReject, kStates };

// Rows are states, columns character classes; sReject absorbs everything.
// clang-format off
constexpr St kNext[kStates][kClasses] = {
    //               space    sign        digit       sep      e/E       other
    /* sLead      */ {sLead,   sSigned,    sInt,       sFrac,   sReject,  sReject},
    /* sSigned    */ {sReject, sReject,    sInt,       sFrac,   sReject,  sReject},
    /* sInt       */ {sTrail,  sReject,    sInt,       sFrac,   sExpMark, sReject},
    /* sFrac      */ {sTrail,  sReject,    sFrac,      sReject, sExpMark, sReject},
    /* sExpMark   */ {sTrail,  sExpSigned, sExpDigits, sReject, sReject,  sReject},
    /* sExpSigned */ {sTrail,  sReject,    sExpDigits, sReject, sReject,  sReject},
    /* sExpDigits */ {sTrail,  sReject,    sExpDigits, sReject, sReject,  sReject},
    /* sTrail     */ {sTrail,  sReject,    sReject,    sReject, sReject,  sReject},
    /* sReject    */ {sReject, sReject,    sReject,    sReject, sReject,  sReject},
};
// clang-format on

constexpr bool kAccepting[kStates] = {false, false, true, true, true, true, true, true, false};

Cls classOf(char c, char sep) {
    if (c == ' ') {
        return cSpace;
    }
    if (c == '+' || c == '-') {
        return cSign;
    }
    if (c >= '0' && c <= '9') {
        return cDigit;
    }
    if (c == sep) {
        return cSep;
    }
    if (c == 'e' || c == 'E') {
        return cExp;
    }
    return cOther;
}

locale_t cLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

Reading oracleRead(std::string_view text, char sep) {
    bool negative = false;
    bool negativeExponent = false;
    std::string digits;     // every significand digit, in order
    long long pointAt = -1; // digits before the separator, -1 without one
    std::string exponentDigits;

    St st = sLead;
    for (char c : text) {
        const Cls cls = classOf(c, sep);
        const St next = kNext[st][cls];
        if (next == sReject) {
            return {};
        }
        if (cls == cSign) {
            (st == sLead ? negative : negativeExponent) = c == '-';
        } else if (cls == cDigit) {
            (next == sExpDigits ? exponentDigits : digits) += c;
        } else if (cls == cSep) {
            pointAt = static_cast<long long>(digits.size());
        }
        st = next;
    }
    if (!kAccepting[st]) {
        return {};
    }
    if (pointAt < 0) {
        pointAt = static_cast<long long>(digits.size());
    }

    const double zero = negative ? -0.0 : 0.0;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return {Outcome::Value, zero};
    }
    const std::size_t last = digits.find_last_not_of('0');

    // The value is 0.d1 d2 d3... x 10^decimalExponent with d1 non-zero; huge exponents
    // are settled here so strtod only ever sees a short one.
    std::size_t expStart = exponentDigits.find_first_not_of('0');
    if (expStart == std::string::npos) {
        expStart = exponentDigits.size();
    }
    const std::string_view expSignificant = std::string_view(exponentDigits).substr(expStart);
    if (expSignificant.size() > 12) {
        return negativeExponent ? Reading{Outcome::Value, zero} : Reading{Outcome::Overflow, 0};
    }
    long long written = 0;
    for (char c : expSignificant) {
        written = written * 10 + (c - '0');
    }
    const long long decimalExponent =
        (negativeExponent ? -written : written) + pointAt - static_cast<long long>(first);
    if (decimalExponent > 100000) {
        return {Outcome::Overflow, 0};
    }
    if (decimalExponent < -100000) {
        return {Outcome::Value, zero};
    }

    std::string normal = negative ? "-0." : "0.";
    normal.append(digits, first, last - first + 1);
    normal += 'e';
    normal += std::to_string(decimalExponent);

    errno = 0;
    char* end = nullptr;
    const double value = strtod_l(normal.c_str(), &end, cLocale());
    if (end != normal.c_str() + normal.size()) {
        fail("oracle could not read its own normalised text", text, sep, normal);
    }
    if (errno == ERANGE && std::isinf(value)) {
        return {Outcome::Overflow, 0};
    }
    // ERANGE with a finite value is an underflow: strtod still returns the correctly
    // rounded subnormal or signed zero, which is what the engine must give too.
    return {Outcome::Value, value};
}

Reading engineRead(std::string_view text, char sep) {
    try {
        return {Outcome::Value, vavavad::TextToNumber(text, sep)};
    } catch (const vavavad::EOverflow&) {
        return {Outcome::Overflow, 0};
    } catch (const vavavad::EConvertError&) {
        return {Outcome::ConvertError, 0};
    } catch (const std::exception& e) {
        fail("TextToNumber threw an unexpected exception", text, sep, e.what());
    } catch (...) {
        fail("TextToNumber threw a non-standard exception", text, sep, "");
    }
}

// Reads with both and insists on the same outcome, bit for bit.
Reading checkRead(std::string_view text, char sep) {
    const Reading want = oracleRead(text, sep);
    const Reading got = engineRead(text, sep);
    if (want.outcome != got.outcome ||
        (want.outcome == Outcome::Value && bitsOf(want.value) != bitsOf(got.value))) {
        fail("TextToNumber", text, sep,
             "engine gives " + describe(got) + ", oracle gives " + describe(want));
    }
    return want;
}

// ---- The oracle's writer: printf's exact 15-digit rounding, laid out by hand. ----

std::string oracleWrite(double value, char sep) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    if (value == 0) {
        return "0";
    }
    // "-d.dddddddddddddde+XXX": glibc prints the exact binary value, rounded half to even.
    char sci[64];
    std::snprintf(sci, sizeof sci, "%.14e", std::fabs(value));
    std::string mantissa;
    const char* p = sci;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            mantissa += *p;
        }
    }
    const int exponent = std::atoi(p + 1);
    while (mantissa.size() > 1 && mantissa.back() == '0') {
        mantissa.pop_back();
    }

    std::string out = value < 0 ? "-" : "";
    if (exponent < -5 || exponent > 14) {
        out += mantissa.substr(0, 1);
        if (mantissa.size() > 1) {
            out += sep;
            out += mantissa.substr(1);
        }
        out += 'E';
        out += std::to_string(exponent);
        return out;
    }
    // Plain notation: shift the point, padding with zeros on whichever side needs them.
    std::string wholePart;
    std::string fraction;
    if (exponent < 0) {
        wholePart = "0";
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    } else {
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        wholePart = mantissa.substr(0, wholeDigits);
        wholePart.resize(wholeDigits, '0');
        fraction = mantissa.size() > wholeDigits ? mantissa.substr(wholeDigits) : "";
    }
    out += wholePart;
    if (!fraction.empty()) {
        out += sep;
        out += fraction;
    }
    return out;
}

// NumberToText must match the oracle's writer, and what it writes must read back to a
// value within the 15-digit rounding of the original.
void checkWrite(double value, char sep) {
    std::string written;
    try {
        written = vavavad::NumberToText(value, sep);
    } catch (const std::exception& e) {
        fail("NumberToText threw", "", sep, describe({Outcome::Value, value}) + ": " + e.what());
    }
    const std::string want = oracleWrite(value, sep);
    if (written != want) {
        fail("NumberToText", written, sep,
             describe({Outcome::Value, value}) + " is written \"" + printable(written) +
                 "\", oracle writes \"" + printable(want) + "\"");
    }
    if (!std::isfinite(value)) {
        return;
    }
    const Reading back = checkRead(written, sep);
    // Above 1.797693134862315e308 the 15-digit text (1,79769313486232E308) lies beyond
    // the largest double, so reading it back is an overflow, rightly.
    if (back.outcome == Outcome::Overflow && std::fabs(value) >= 1.797693134862315e308) {
        return;
    }
    if (back.outcome != Outcome::Value) {
        fail("NumberToText wrote an unreadable text", written, sep, describe(back));
    }
    // Half a unit in the 15th digit (reached exactly by a tie such as 1.000030517578125),
    // plus the rounding of the text back to a double, plus the spacing of subnormals.
    const double tolerance =
        (5e-15 + 0x1p-52) * std::fabs(value) + std::numeric_limits<double>::denorm_min();
    if (!(std::fabs(back.value - value) <= tolerance)) {
        fail("round trip strays beyond 15 digits", written, sep,
             describe({Outcome::Value, value}) + " reads back as " + describe(back));
    }
    // A normal double rounded to 15 digits reads back to a double whose 15-digit
    // rounding is the same text.
    if (std::fabs(value) >= std::numeric_limits<double>::min() && std::isfinite(back.value)) {
        const std::string again = vavavad::NumberToText(back.value, sep);
        if (again != written) {
            fail("written text does not survive a second round trip", written, sep,
                 "rewritten as \"" + printable(again) + "\"");
        }
    }
}

// Builds the decimal text of the midpoint between |d| and the next double up (exact: a
// long double holds it), then nudges it by `how`: 0 the tie itself, 1 a non-zero digit
// far beyond it, 2 the tie cut short, 3 the last digit (always a 5) lowered, 4 raised.
std::string nearMidpoint(const std::uint8_t* p, std::size_t n, char sep) {
    double d;
    std::memcpy(&d, p, sizeof d);
    d = std::fabs(d);
    if (!std::isfinite(d)) {
        d = std::numeric_limits<double>::max();
    }
    const double up = std::nextafter(d, std::numeric_limits<double>::infinity());
    const long double mid = std::isinf(up)
                                ? static_cast<long double>(d) +
                                      (static_cast<long double>(d) - std::nextafter(d, 0.0)) / 2
                                : (static_cast<long double>(d) + up) / 2;
    const unsigned how = n > 8 ? p[8] % 5 : 0;
    const unsigned amount = n > 9 ? p[9] : 0;
    const bool negative = n > 10 && (p[10] & 1) != 0;
    const bool plain = n > 10 && (p[10] & 2) != 0;

    // 1100 digits after the point are more than any such midpoint has.
    static char buf[1200];
    std::snprintf(buf, sizeof buf, "%.1100Le", mid);
    std::string mantissa;
    const char* q = buf;
    for (; *q != 'e'; ++q) {
        if (*q != '.') {
            mantissa += *q;
        }
    }
    int exponent = std::atoi(q + 1);
    while (mantissa.size() > 1 && mantissa.back() == '0') {
        mantissa.pop_back();
    }
    switch (how) {
    case 1:
        mantissa += std::string(amount * 8u, '0') + "1";
        break;
    case 2:
        if (amount + 1u < mantissa.size()) {
            mantissa.resize(amount + 1u);
        }
        break;
    case 3:
        --mantissa.back();
        break;
    case 4:
        mantissa.back() = mantissa.back() == '9' ? '9' : static_cast<char>(mantissa.back() + 1);
        break;
    default:
        break;
    }

    std::string text = negative ? "-" : "";
    if (plain && exponent >= 0 && exponent < 400) {
        // Written out without an exponent, the integer part padded with zeros.
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        std::string whole = mantissa.substr(0, wholeDigits);
        whole.resize(wholeDigits, '0');
        text += whole;
        if (mantissa.size() > wholeDigits) {
            text += sep;
            text += mantissa.substr(wholeDigits);
        }
    } else if (plain && exponent < 0 && exponent > -400) {
        text += '0';
        text += sep;
        text += std::string(static_cast<std::size_t>(-exponent - 1), '0');
        text += mantissa;
    } else {
        text += mantissa.substr(0, 1);
        text += sep;
        text += mantissa.substr(1);
        text += 'e';
        text += std::to_string(exponent);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t mode = data[0];
    const char sep = mode == '.' || mode == ',' ? static_cast<char>(mode) : (mode & 1 ? ',' : '.');
    const bool midpoint = mode != '.' && mode != ',' && (mode & 2) != 0;
    const std::uint8_t* rest = data + 1;
    const std::size_t restSize = size - 1;

    if (midpoint) {
        if (restSize >= 8) {
            checkRead(nearMidpoint(rest, restSize, sep), sep);
        }
    } else {
        const std::string_view text(reinterpret_cast<const char*>(rest), restSize);
        const Reading r = checkRead(text, sep);
        if (r.outcome == Outcome::Value) {
            checkWrite(r.value, sep);
        }
    }
    if (restSize >= 8) {
        double raw;
        std::memcpy(&raw, rest, sizeof raw);
        checkWrite(raw, sep);
    }
    return 0;
}
