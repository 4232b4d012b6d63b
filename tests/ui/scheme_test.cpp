// The real window under the desktop's colour schemes: its texts readable, the gold band
// light, a change of scheme followed while it runs, the focus marked on every control.
#include "formfixture.h"
#include "schemes.h"

#include "platform/colours.h"

#include <QHash>
#include <QImage>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vavavad::test {
namespace {

// What the window shows now: the pixels it last painted, as the desktop gets them, once the
// repaints that are due have run (the toolkit gathers them for a few milliseconds).
QImage shown(QWidget* window) {
    QTest::qWait(100);
    return window->screen()->grabWindow(window->winId()).toImage();
}

QColor mostFrequent(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    QRgb best = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
            if (++counts[pixel] > counts.value(best)) {
                best = pixel;
            }
        }
    }
    return QColor(best);
}

// The contrast of the text in `area` as a reader sees it: the background is the area's most
// frequent colour, the text the pixel that stands out most from it.
double textContrast(const QImage& image, const QRect& area) {
    const QColor back = mostFrequent(image, area);
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            best = std::max(best, ContrastRatio(image.pixelColor(x, y), back));
        }
    }
    return best;
}

// The window under a given scheme, from its creation on.
class SchemeTest : public FormTest {
protected:
    void openUnder(const Scheme& scheme) {
        setScheme(paletteOf(scheme));
        open(',');
    }

    QRect areaOf(const QWidget* w) const {
        return QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size());
    }

    // Everything a dark scheme used to spoil, as shown now: the texts in the window text
    // colour stand out from what they are painted on, the gold band and value box are light.
    void expectReadable(const char* when) {
        SCOPED_TRACE(when);
        const QImage shot = shown(form.get());
        const QWidget* const windowTexts[] = {
            form->Label2,  form->Label3, form->Label15, form->Label16, form->Label4,
            form->Label5,  form->Label6, form->Label01, form->Label02, form->Label03,
            form->Label11, form->RB1,    form->RB2,     form->Memo1,
        };
        for (const QWidget* w : windowTexts) {
            SCOPED_TRACE(w->objectName().toStdString());
            QRect area = areaOf(w);
            if (qobject_cast<const QRadioButton*>(w) != nullptr) {
                area.setLeft(area.left() + 18); // the text without the round indicator
            }
            EXPECT_GE(textContrast(shot, area), 4.5);
        }
        EXPECT_GE(RelativeLuminance(mostFrequent(shot, areaOf(form->Shape4))), 0.6);
        EXPECT_GE(RelativeLuminance(mostFrequent(shot, areaOf(form->EdValReel))), 0.6);
    }

    SchemeGuard guard;
};

TEST_F(SchemeTest, SchemeDarkFromTheStartKeepsTextsReadableAndTheGoldBandLight) {
    openUnder(kDark);
    typeOver(QStringLiteral("4,7")); // the gold multiplier band
    ASSERT_EQ(form->Label03->text(), QStringLiteral("or"));
    expectReadable("dark");
}

TEST_F(SchemeTest, SchemeChangedWhileRunningIsFollowed) {
    typeOver(QStringLiteral("4,7"));
    const QRect band = areaOf(form->Shape4), caption = areaOf(form->Label15);

    setScheme(paletteOf(kDark));
    expectReadable("changed to dark");

    // A light scheme is followed exactly: its own text colour (a navy that no shade of black
    // text comes near) and its own tooltip colour.
    const Scheme navy{"light", QColor(0, 0, 128), QColor(255, 250, 205)};
    setScheme(paletteOf(navy));
    const QImage shot = shown(form.get());
    EXPECT_EQ(mostFrequent(shot, band), navy.tooltip);
    EXPECT_EQ(form->Label15->palette().color(QPalette::WindowText), navy.text);
    QColor darkest(255, 255, 255);
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
        for (int x = caption.left(); x <= caption.right(); ++x) {
            if (RelativeLuminance(shot.pixelColor(x, y)) < RelativeLuminance(darkest)) {
                darkest = shot.pixelColor(x, y);
            }
        }
    }
    // The caption's fullest pixels, blended with the white panel only at their edges.
    EXPECT_LE(std::abs(darkest.red() - navy.text.red()), 16);
    EXPECT_LE(std::abs(darkest.green() - navy.text.green()), 16);
    EXPECT_LE(std::abs(darkest.blue() - navy.text.blue()), 16);

    // A scheme that changes nothing but its tooltip colour repaints the band and the value
    // box too.
    const Scheme ivory{"light", navy.text, QColor(255, 255, 240)};
    setScheme(paletteOf(ivory));
    const QImage again = shown(form.get());
    EXPECT_EQ(mostFrequent(again, band), ivory.tooltip);
    EXPECT_EQ(mostFrequent(again, areaOf(form->EdValReel)), ivory.tooltip);
}

// The pixels of `area` that differ between the two pictures.
std::vector<QPoint> changedPixels(const QImage& a, const QImage& b, const QRect& area) {
    std::vector<QPoint> changed;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                changed.emplace_back(x, y);
            }
        }
    }
    return changed;
}

// The focus mark of `control` is what changed when it took the focus. Its colour (the most
// frequent among the changed pixels) must stand out at least 3 to 1 from the control's own
// surface, from the surface around the control and from each pixel it covers.
void expectFocusMark(const QImage& focused, const QImage& unfocused, const QRect& control) {
    const std::vector<QPoint> changed = changedPixels(focused, unfocused, control);
    QHash<QRgb, int> counts;
    QRgb mark = 0;
    for (const QPoint& p : changed) {
        const QRgb pixel = focused.pixel(p);
        if (++counts[pixel] > counts.value(mark)) {
            mark = pixel;
        }
    }
    // A line around a text or a box, not a caret.
    ASSERT_GE(counts.value(mark), 40);
    const QColor markColour(mark);
    const QColor inside = mostFrequent(unfocused, control);
    const QRect ring = control.adjusted(-2, -2, 2, 2);
    QHash<QRgb, int> around;
    QRgb outside = 0;
    for (int y = ring.top(); y <= ring.bottom(); ++y) {
        for (int x = ring.left(); x <= ring.right(); ++x) {
            if (!control.contains(x, y) &&
                ++around[unfocused.pixel(x, y)] > around.value(outside)) {
                outside = unfocused.pixel(x, y);
            }
        }
    }
    EXPECT_GE(ContrastRatio(markColour, inside), 3.0) << "inside " << inside.name().toStdString();
    EXPECT_GE(ContrastRatio(markColour, QColor(outside)), 3.0);
    double weakest = 21;
    for (const QPoint& p : changed) {
        if (focused.pixel(p) == mark) {
            weakest = std::min(weakest, ContrastRatio(markColour, unfocused.pixelColor(p)));
        }
    }
    EXPECT_GE(weakest, 3.0);
}

TEST_F(SchemeTest, SchemeFocusIsMarkedOnEveryFocusableControl) {
    for (const Scheme* scheme : {static_cast<const Scheme*>(nullptr), &kDark}) {
        SCOPED_TRACE(scheme != nullptr ? scheme->name : "the test run's own");
        if (scheme != nullptr) {
            TearDown();
            openUnder(*scheme);
        }
        // Round the tab cycle from the checked series button; the input box selects its
        // text as it takes the focus, and End puts the caret after it.
        form->RB1->setFocus(Qt::TabFocusReason);
        const QImage onRB1 = shown(form.get());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), form->EdChoix);
        QTest::keyClick(form->EdChoix, Qt::Key_End);
        const QImage onEdChoix = shown(form.get());
        QTest::keyClick(form->EdChoix, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), form->Memo1);
        const QImage onMemo = shown(form.get());
        QTest::mouseClick(form->RB2, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), form->RB2);
        const QImage onRB2 = shown(form.get());
        QTest::keyClick(form->RB2, Qt::Key_Tab);
        const QImage offRB2 = shown(form.get());

        {
            SCOPED_TRACE("RB1");
            expectFocusMark(onRB1, onEdChoix, areaOf(form->RB1));
        }
        {
            SCOPED_TRACE("EdChoix");
            expectFocusMark(onEdChoix, onMemo, areaOf(form->EdChoix));
        }
        {
            SCOPED_TRACE("Memo1");
            expectFocusMark(onMemo, onEdChoix, areaOf(form->Memo1));
        }
        {
            SCOPED_TRACE("RB2");
            expectFocusMark(onRB2, offRB2, areaOf(form->RB2));
        }
    }
}

} // namespace
} // namespace vavavad::test
