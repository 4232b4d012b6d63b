#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QString>

#include <cstdint>

namespace vavavad {

// Turns a platform colour value (0x00BBGGRR, or 0xFF000000 plus a system colour index)
// into a QColor. System colours come from the application palette at the time of the
// call, so they follow the desktop's colour scheme.
QColor ToQColor(std::uint32_t color);

// How bright a colour looks, from 0 (black) to 1 (white): the channels weighed as the eye
// weighs them, after undoing the screen's gamma.
double RelativeLuminance(const QColor& colour);

// How far apart two colours stand for a reader, from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The window was drawn with fixed light surfaces (a white panel, an aqua and a pale cyan
// box) and two colours of the desktop's scheme: the window text and the tooltip
// background, which paints the gold band. A dark scheme would put white text on white and
// a black band where gold belongs, so a system colour is taken only where it does its
// job; elsewhere the classic desktop's own value stands in.

// The colour of a text of platform colour `text` painted over `background`: a fixed colour
// as it is; a system colour where it stands out from the background at least 4.5 to 1,
// otherwise its classic value (black for the window text).
QColor TextColourOn(std::uint32_t text, const QColor& background);

// The colour of a surface of platform colour `fill`: a fixed colour as it is; a system
// colour where it is light (luminance 0.6 or more), otherwise its classic value (the pale
// yellow 255,255,225 for the tooltip background), so that the gold band looks gold.
QColor FillColour(std::uint32_t fill);

// Starts reading the desktop's font configuration (every configuration file and the list of
// installed fonts) on another thread, for the first font asked for. Called once, before the
// toolkit's application object exists: its own start, connecting to the display, then runs
// beside it on a second core. The first font made waits for it; a call where the platform
// has no such configuration does nothing.
void StartReadingFontConfiguration();

// A font by face, character height in pixels (negative, as the layout gives it), bold and
// italic. Faces missing on the machine fall back to the nearest installed one.
QFont MakeFont(const char* family, int height, bool bold = false, bool italic = false);

// An icon drawn from a vector picture (a resource or file path) at whatever size and pixel
// density it is asked for, as Qt's own SVG icons are. Where the program is built without
// the SVG renderer, the icon is made of the pixels drawn for it at build time
// ("name@SIZE.pixels" beside the picture resource), one image for each size.
QIcon SvgIcon(const QString& file);

#ifdef VAVAVAD_PIXELS_ONLY
// The pixels drawn at build time for the picture resource `picture` (":/pictures/chart.svg")
// at the display scale `scale`: those of that very scale where they were drawn, else those
// of the nearest scale above it (the largest where `scale` is above all of them), for the
// caller to bring down. A null image where the resources hold none.
QImage ScaledPictureRaster(const QString& picture, qreal scale);
#endif

} // namespace vavavad
