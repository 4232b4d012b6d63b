#include "regional.h"

#include <QLocale>
#include <QString>

namespace vavavad {

namespace {

char g_override = 0;

char fromLocale() {
    const QString point = QLocale::system().decimalPoint();
    if (point.size() != 1) {
        return '.';
    }
    const char16_t c = point.front().unicode();
    const bool plain = c > 0x20 && c < 0x7F;
    const bool confusing = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E';
    return plain && !confusing ? static_cast<char>(c) : '.';
}

} // namespace

char DecimalSeparator() {
    if (g_override != 0) {
        return g_override;
    }
    // The settings are read once: the environment does not change under a running program.
    static const char separator = fromLocale();
    return separator;
}

void SetDecimalSeparatorOverride(char separator) {
    g_override = separator;
}

} // namespace vavavad
