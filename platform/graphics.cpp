#include "graphics.h"

#include <QGuiApplication>
#include <QPalette>
#include <QStringList>

#include <cstring>

namespace vavavad {

QColor ToQColor(std::uint32_t color) {
    if ((color & 0xFF000000u) == 0xFF000000u) {
        const QPalette palette = QGuiApplication::palette();
        switch (color & 0xFFu) {
        case 5: // window background
            return palette.color(QPalette::Base);
        case 8: // window text
            return palette.color(QPalette::Text);
        case 15: // button face
            return palette.color(QPalette::Button);
        case 23: // tooltip text
            return palette.color(QPalette::ToolTipText);
        case 24: // tooltip background
            return palette.color(QPalette::ToolTipBase);
        default:
            return palette.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

QFont MakeFont(const char* family, int height, bool bold, bool italic) {
    // The layout was drawn with Windows faces. Liberation Sans shares Arial's metrics and
    // is close to Tahoma's and MS Sans Serif's widths, so the texts keep their lengths;
    // DejaVu Sans comes next. Listing the fallbacks lets Qt pick without a font scan.
    QStringList families{QString::fromLatin1(family)};
    if (std::strcmp(family, "Liberation Sans") != 0) {
        families << QStringLiteral("Liberation Sans");
    }
    families << QStringLiteral("Arimo") << QStringLiteral("DejaVu Sans");
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(height < 0 ? -height : height);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace vavavad
