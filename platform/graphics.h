#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

#include <cstdint>

namespace vavavad {

// Turns a platform colour value (0x00BBGGRR, or 0xFF000000 plus a system colour index)
// into a QColor. System colours come from the application palette at the time of the
// call, so they follow the desktop's colour scheme.
QColor ToQColor(std::uint32_t color);

// A font by face, character height in pixels (negative, as the layout gives it), bold and
// italic. Faces missing on the machine fall back to the nearest installed one.
QFont MakeFont(const char* family, int height, bool bold = false, bool italic = false);

// An icon drawn from a vector picture (a resource or file path) at whatever size and pixel
// density it is asked for, as Qt's own SVG icons are.
QIcon SvgIcon(const QString& file);

} // namespace vavavad
