#pragma once

#include <QColor>

#include <cstdint>

class QWidget;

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

// Gives a control its colours as platform colour values: the colour of its text and, for a
// control that paints its own background, that background. The control keeps them and
// resolves them again whenever the desktop's colour scheme changes, by the rule of
// TextColourOn and FillColour: its text is judged against its own background, or against
// that of the nearest enclosing control that has one. Controls without colours of their
// own take their parent's.
void SetColours(QWidget* control, std::uint32_t text);
void SetColours(QWidget* control, std::uint32_t text, std::uint32_t background);

// The colour painted behind a control: its own background as resolved now, or that of the
// nearest enclosing control that has one.
QColor BackgroundOf(const QWidget* control);

} // namespace vavavad
