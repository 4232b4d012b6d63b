#include "colourcode.h"

#include "platform/exception.h"

namespace vavavad {

TColourCode ColourCodeFor(const TStandardValue& value, char separator) {
    // Truncate, never round: the double nearest 0.1 lies just above a tenth, so the
    // product never falls below the tens digit (rounding would turn 47 into a 5).
    const int digit1 = static_cast<int>(value.Mantissa * 0.1);
    const int digit2 = static_cast<int>(value.Mantissa - digit1 * 10.0);
    if (digit1 < 1 || digit1 > 9 || digit2 < 0 || digit2 > 9) {
        throw Exception("Valeur de série inattendue");
    }

    // The multiplier is always exactly one of the table's doubles, so equality is safe.
    const TMultiplierRow* multiplier = nullptr;
    for (const TMultiplierRow& row : MultiplierBands) {
        if (row.Multiplier == value.Multiplier) {
            multiplier = &row;
            break;
        }
    }
    if (multiplier == nullptr) {
        throw Exception("Multiplicateur inattendu");
    }

    // The texts are those NumberToText writes for the nine multipliers, kept ready because
    // this runs on every keystroke; the tests hold them to the general rule.
    return {digit1,
            digit2,
            multiplier->WholeText.empty() ? std::string{'x', '0', separator, '1'}
                                          : std::string(multiplier->WholeText),
            DigitBands[static_cast<std::size_t>(digit1)],
            DigitBands[static_cast<std::size_t>(digit2)],
            multiplier->Band};
}

std::string_view UnitWord(double x) noexcept {
    return x < 2 ? "Ohm" : "Ohms";
}

} // namespace vavavad
