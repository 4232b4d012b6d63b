#pragma once

// Desktop colour schemes as the application gets them, for the tests of the colour rules
// (colours_test.cpp) and of the window under a scheme (tests/ui/scheme_test.cpp).
#include "printers.h"

#include "platform/colours.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QToolTip>

namespace vavavad::test {

// The two colours of a desktop scheme that the window takes.
struct Scheme {
    const char* name;
    QColor text;    // window text
    QColor tooltip; // tooltip background
};

// A scheme as the desktop hands it to the application: the current palette with the
// scheme's text and tooltip colours and, for a dark one, dark surfaces.
inline QPalette paletteOf(const Scheme& scheme) {
    QPalette palette = QApplication::palette();
    const bool dark = RelativeLuminance(scheme.text) > 0.5;
    const QColor surface = dark ? QColor(61, 61, 61) : QColor(255, 255, 255);
    const QColor window = dark ? QColor(34, 32, 32) : QColor(239, 239, 239);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, scheme.text);
        palette.setColor(group, QPalette::Text, scheme.text);
        palette.setColor(group, QPalette::ButtonText, scheme.text);
        palette.setColor(group, QPalette::ToolTipText, scheme.text);
        palette.setColor(group, QPalette::ToolTipBase, scheme.tooltip);
        palette.setColor(group, QPalette::Base, surface);
        palette.setColor(group, QPalette::Button, surface);
        palette.setColor(group, QPalette::Window, window);
    }
    return palette;
}

// qt6ct's "darker" and KDE Breeze's light colours; a high-contrast scheme of each kind;
// a grey that reads on white but not on the window's cyan boxes.
inline const Scheme kDark{"dark", QColor(255, 255, 255), QColor(63, 63, 54)};
inline const Scheme kLight{"light", QColor(35, 38, 41), QColor(247, 247, 247)};
inline const Scheme kLightHighContrast{"light high-contrast", QColor(0, 0, 0),
                                       QColor(255, 255, 255)};
inline const Scheme kDarkHighContrast{"dark high-contrast", QColor(255, 255, 0), QColor(0, 0, 0)};
inline const Scheme kMidGrey{"mid grey", QColor(110, 110, 110), QColor(128, 128, 128)};

inline const QColor kBlack(0, 0, 0);
inline const QColor kClassicTooltip(255, 255, 225);

// A desktop's scheme taking effect: the tooltips' own palette first (Windows keeps the
// tooltip colours there), then the application's, whose change the window follows.
inline void setScheme(const QPalette& palette) {
    QToolTip::setPalette(palette);
    QApplication::setPalette(palette);
}

// Keeps the palettes of the test run around a test that changes them.
class SchemeGuard {
public:
    SchemeGuard() : m_saved(QApplication::palette()), m_savedTips(QToolTip::palette()) {}
    ~SchemeGuard() {
        QToolTip::setPalette(m_savedTips);
        QApplication::setPalette(m_saved);
    }

private:
    QPalette m_saved, m_savedTips;
};

} // namespace vavavad::test
