#include "formfixture.h"

#include "platform/colours.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTextLayout>
#include <QWindow>

#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

namespace vavavad::test {
namespace {

// The window as the layout draws it, on the same fresh offscreen form as the cycle tests.
class LayoutTest : public FormTest {};

// How a control gets its size: as laid out, or from its text (a single-line label grows to
// the right, a word-wrapping one keeps its width and grows downward).
enum class Sizing { Fixed, Grows, Wraps };

struct FontLook {
    const char* family; // the face of the layout
    int pixels;
    bool bold, italic;
};

// The face a control of the layout must be drawn with: the layout's own where it is
// installed, otherwise the first installed of its stand-ins. A run in a font folder of its
// own names the faces it expects, as "Tahoma=Tahoma;Arial=Liberation Sans" in
// VAVAVAD_TEST_FACES, so that there the answer does not come from the machine's list.
QString expectedFace(const char* layoutFace) {
    const QString face = QString::fromLatin1(layoutFace);
    const QString given = qEnvironmentVariable("VAVAVAD_TEST_FACES");
    if (!given.isEmpty()) {
        for (const QString& pair : given.split(QLatin1Char(';'))) {
            if (pair.section(QLatin1Char('='), 0, 0) == face) {
                return pair.section(QLatin1Char('='), 1);
            }
        }
        ADD_FAILURE() << "VAVAVAD_TEST_FACES names no face for " << layoutFace;
        return {};
    }
    QStringList installed = QFontDatabase::families();
    for (QString& name : installed) {
        name = name.section(QLatin1String(" ["), 0, 0); // "Name [Foundry]"
    }
    for (const QString& candidate : {face, QStringLiteral("Liberation Sans"),
                                     QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")}) {
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
            return candidate;
        }
    }
    return face; // nothing to stand in: the toolkit's fallback decides
}

// What the control paints behind its content: a shape's fill, an edit box's base, or the
// background of a control that paints its own. Invalid means it lets its parent show.
QColor shownBackground(const QWidget* w) {
    if (const auto* shape = qobject_cast<const TShape*>(w)) {
        return ToQColor(shape->brushColor());
    }
    if (w->inherits("QLineEdit") || w->inherits("QPlainTextEdit")) {
        return w->palette().color(QPalette::Base);
    }
    return w->autoFillBackground() ? w->palette().color(QPalette::Window) : QColor();
}

// A text as a reader reads it: a non-breaking space, which holds the words of a label
// together on one line, reads as a space.
QString readable(QString text) {
    return text.replace(QChar(0x00A0), QLatin1Char(' '));
}

QString textOf(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        return readable(label->text());
    }
    if (const auto* button = qobject_cast<const QRadioButton*>(w)) {
        return button->text();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        return edit->text();
    }
    return {};
}

TEST_F(LayoutTest, LayoutEveryControlAsDrawn) {
    const QColor windowText = QApplication::palette().color(QPalette::Text);
    const QColor infoBk = QApplication::palette().color(QPalette::ToolTipBase);
    const QColor blue(0, 0, 255), red(255, 0, 0), white(255, 255, 255), darkGreen(0, 88, 0);
    const QColor none;
    const FontLook noFont{nullptr, 0, false, false};
    const FontLook window{"Tahoma", 11, false, false};
    const FontLook tahomaBold{"Tahoma", 11, true, false};
    const FontLook heading{"Tahoma", 16, true, true};
    const FontLook msBold{"MS Sans Serif", 11, true, false};
    const FontLook arialBold{"Arial", 13, true, false};
    const FontLook editFont{"MS Sans Serif", 13, true, false};
    const char* const noText = nullptr;

    struct Row {
        const char* name;
        const char* kind;
        bool onPanel;
        QRect laidOut; // for self-sizing labels only the place (and a wrapping one's width) holds
        Sizing sizing;
        const char* text;
        FontLook font;
        QColor textColour;
        QColor background;
        const char* hint;
    };
    const Row rows[] = {
        {"Image3",
         "TImage",
         false,
         {223, 0, 313, 78},
         Sizing::Fixed,
         noText,
         noFont,
         none,
         none,
         ""},
        {"Image4", "TImage", false, {8, 4, 27, 27}, Sizing::Fixed, noText, noFont, none, none, ""},
        {"BSit",
         "TSpeedButton",
         false,
         {8, 56, 25, 25},
         Sizing::Fixed,
         noText,
         noFont,
         none,
         none,
         "Mon Site"},
        {"SpeedButton1",
         "TSpeedButton",
         false,
         {8, 32, 25, 25},
         Sizing::Fixed,
         noText,
         noFont,
         none,
         none,
         "Mon Site"},
        {"Panel1",
         "TPanel",
         false,
         {10, 85, 817, 577},
         Sizing::Fixed,
         noText,
         noFont,
         none,
         white,
         ""},
        {"Label2",
         "TLabel",
         true,
         {281, 32, 122, 13},
         Sizing::Grows,
         "Résistance (de1 à 100 M)",
         window,
         windowText,
         none,
         ""},
        {"Label3",
         "TLabel",
         true,
         {123, 79, 161, 13},
         Sizing::Fixed,
         "Valeur normalisée choisie ->",
         tahomaBold,
         windowText,
         none,
         ""},
        {"Label10",
         "TLabel",
         true,
         {120, 8, 625, 19},
         Sizing::Grows,
         "Ci-dessous, méthode de calcul des 2 séries de résistances les plus employées",
         heading,
         darkGreen,
         none,
         ""},
        {"Label12",
         "TLabel",
         true,
         {383, 60, 27, 13},
         Sizing::Grows,
         "Ohms",
         {"Tahoma", 11, false, false},
         blue,
         none,
         ""},
        {"Label14",
         "TLabel",
         true,
         {383, 79, 27, 13},
         Sizing::Grows,
         "Ohms",
         {"Tahoma", 11, false, false},
         red,
         none,
         ""},
        {"Label15",
         "TLabel",
         true,
         {22, 56, 73, 13},
         Sizing::Grows,
         "Choisir 1 Séries",
         window,
         windowText,
         none,
         ""},
        {"Label16",
         "TLabel",
         true,
         {448, 60, 248, 26},
         Sizing::Wraps,
         "1 000 000 Ohms = 1000 KOhms = 1MOhms   1 MOhms = 1000 KOhms = 1 000 000Ohms",
         tahomaBold,
         windowText,
         none,
         ""},
        {"Image2",
         "TImage",
         true,
         {721, 44, 82, 48},
         Sizing::Fixed,
         noText,
         noFont,
         none,
         none,
         ""},
        {"Label1",
         "TLabel",
         true,
         {123, 56, 160, 13},
         Sizing::Grows,
         "Entrez 1 valeur en Ohm     ->",
         tahomaBold,
         blue,
         white,
         ""},
        {"Label4",
         "TLabel",
         true,
         {209, 139, 28, 13},
         Sizing::Grows,
         "x100",
         msBold,
         windowText,
         none,
         ""},
        {"Label5",
         "TLabel",
         true,
         {112, 139, 8, 13},
         Sizing::Grows,
         "6",
         msBold,
         windowText,
         none,
         ""},
        {"Label6",
         "TLabel",
         true,
         {167, 139, 8, 13},
         Sizing::Grows,
         "8",
         msBold,
         windowText,
         none,
         ""},
        {"Label03",
         "TLabel",
         true,
         {209, 149, 37, 16},
         Sizing::Grows,
         "rouge",
         arialBold,
         windowText,
         none,
         ""},
        {"Label01",
         "TLabel",
         true,
         {97, 149, 28, 16},
         Sizing::Grows,
         "bleu",
         arialBold,
         windowText,
         none,
         ""},
        {"Label02",
         "TLabel",
         true,
         {159, 149, 23, 16},
         Sizing::Grows,
         "gris",
         arialBold,
         windowText,
         none,
         ""},
        {"Label11",
         "TLabel",
         true,
         {260, 139, 89, 26},
         Sizing::Wraps,
         "Tolérance± 5 %",
         msBold,
         windowText,
         none,
         ""},
        {"Image1",
         "TImage",
         true,
         {17, 165, 409, 404},
         Sizing::Fixed,
         noText,
         noFont,
         none,
         none,
         ""},
        {"Shape2",
         "TShape",
         true,
         {109, 167, 16, 90},
         Sizing::Fixed,
         noText,
         noFont,
         none,
         blue,
         ""},
        {"Shape3",
         "TShape",
         true,
         {165, 172, 16, 83},
         Sizing::Fixed,
         noText,
         noFont,
         none,
         QColor(128, 128, 128),
         ""},
        {"Shape4",
         "TShape",
         true,
         {215, 172, 17, 83},
         Sizing::Fixed,
         noText,
         noFont,
         none,
         red,
         ""},
        {"Label13",
         "TLabel",
         true,
         {42, 112, 353, 19},
         Sizing::Grows,
         "Ci-dessous, le code des couleurs employées",
         heading,
         darkGreen,
         none,
         ""},
        {"RB1",
         "TRadioButton",
         true,
         {17, 77, 42, 17},
         Sizing::Fixed,
         "E12",
         window,
         windowText,
         none,
         ""},
        {"RB2",
         "TRadioButton",
         true,
         {65, 77, 41, 17},
         Sizing::Fixed,
         "E24",
         window,
         windowText,
         none,
         ""},
        {"EdChoix",
         "TEdit",
         true,
         {289, 51, 88, 24},
         Sizing::Fixed,
         "6800",
         editFont,
         blue,
         QColor(0, 255, 255),
         ""},
        {"EdValReel",
         "TEdit",
         true,
         {289, 75, 88, 24},
         Sizing::Fixed,
         "6800",
         editFont,
         red,
         infoBk,
         ""},
        {"Memo1",
         "TMemo",
         true,
         {424, 105, 388, 458},
         Sizing::Fixed,
         noText,
         {"Arial", 11, true, false},
         windowText,
         QColor(130, 255, 255),
         ""},
    };
    static_assert(std::size(rows) == 31);

    // The window itself: borderless, fixed, teal, and the font its controls inherit.
    EXPECT_EQ(form->size(), QSize(835, 670));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0, 128, 128));
    EXPECT_TRUE(form->autoFillBackground());

    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QList<QWidget*> found = form->findChildren<QWidget*>(QString::fromLatin1(r.name));
        ASSERT_EQ(found.size(), 1);
        const QWidget* w = found.front();

        EXPECT_EQ(std::string(w->metaObject()->className()), std::string("vavavad::") + r.kind);
        EXPECT_EQ(w->parentWidget(), r.onPanel ? static_cast<QWidget*>(form->Panel1)
                                               : static_cast<QWidget*>(form.get()));
        EXPECT_TRUE(w->isVisible());

        EXPECT_EQ(w->pos(), r.laidOut.topLeft());
        switch (r.sizing) {
        case Sizing::Fixed:
            EXPECT_EQ(w->size(), r.laidOut.size());
            break;
        case Sizing::Grows:
            EXPECT_GE(w->width(), w->sizeHint().width());
            EXPECT_GE(w->height(), w->sizeHint().height());
            break;
        case Sizing::Wraps:
            EXPECT_EQ(w->width(), r.laidOut.width());
            EXPECT_GE(w->height(), w->heightForWidth(r.laidOut.width()));
            break;
        }

        if (r.text != nullptr) {
            EXPECT_EQ(textOf(w), QString::fromUtf8(r.text));
        }
        if (r.font.family != nullptr) {
            const QFont f = w->font();
            const QString face = expectedFace(r.font.family);
            ASSERT_FALSE(f.families().isEmpty());
            EXPECT_EQ(f.families().front().toCaseFolded(), face.toCaseFolded());
            // The face it is drawn with: the one asked for, found among the installed ones.
            if (QFontDatabase::hasFamily(face)) {
                EXPECT_EQ(QFontInfo(f).family().toCaseFolded(), face.toCaseFolded());
            }
            EXPECT_EQ(f.pixelSize(), r.font.pixels);
            EXPECT_EQ(f.bold(), r.font.bold);
            EXPECT_EQ(f.italic(), r.font.italic);
        }
        if (r.textColour.isValid()) {
            // In the colour group the control is drawn with: the disabled box included.
            EXPECT_EQ(w->palette().color(w->foregroundRole()), r.textColour);
        }
        EXPECT_EQ(shownBackground(w), r.background);
        EXPECT_EQ(w->toolTip(), QString::fromLatin1(r.hint));
    }

    // States, cursors and the look of the buttons and panel.
    EXPECT_TRUE(form->RB1->isChecked());
    EXPECT_FALSE(form->RB2->isChecked());
    EXPECT_EQ(form->RB1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form->RB2->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(form->EdChoix->isEnabled());
    EXPECT_FALSE(form->EdChoix->isReadOnly());
    EXPECT_FALSE(form->EdValReel->isEnabled());
    EXPECT_TRUE(form->EdValReel->isReadOnly());
    EXPECT_EQ(form->EdValReel->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(form->Memo1->isReadOnly());
    EXPECT_EQ(form->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(form->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(form->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(form->Label3->autoSize());
    EXPECT_TRUE(form->Label16->wordWrap());
    EXPECT_TRUE(form->Label11->wordWrap());
    EXPECT_TRUE(form->BSit->autoRaise());
    EXPECT_TRUE(form->SpeedButton1->autoRaise());
    EXPECT_EQ(form->Panel1->frameShadow(), QFrame::Raised);
    EXPECT_EQ(form->Panel1->lineWidth(), 1);
}

const char* const kReferenceTable[] = {
    "      TABLEAU DES SERIES: STANDARDS, SPECIALES, SPECIFIQUES...",
    "",
    "Valeurs dans la série E3 à E24",
    "",
    "E3 (± 20 %)   100, 220, 470 ",
    "E6 (± 10 %)   100, 150, 220, 330, 470, 680 ",
    "E12 (± 10 %) 100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820 ",
    "E24 (± 5 %)   100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300, ",
    "                       330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910 ",
    "",
    "Valeurs dans la série E48",
    "",
    "1: 100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196 ",
    "2: 205, 215, 226, 237, 249, 261, 274, 287 ",
    "3: 301, 316, 332, 348, 365, 383 ",
    "4: 402, 422, 442, 464, 487 ",
    "5: 511, 536, 562, 590 ",
    "6: 619, 649, 681 ",
    "7: 715, 750, 787 ",
    "8: 825, 866 ",
    "9: 909, 953 ",
    "",
    "Valeurs dans la série E96 (± 1 %)",
    "",
    "1: 100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140,",
    "    143, 147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196 ",
    "2: 200, 205, 210, 215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, ",
    "    280, 287, 294 ",
    "3: 301, 309, 316, 324, 332, 340, 348, 357, 365, 374, 383, 392 ",
    "4: 402, 412, 422, 432, 442, 453, 464, 475, 487, 499 ",
    "5: 511, 523, 536, 549, 562, 576, 590 ",
    "6: 604, 619, 634, 649, 665, 681, 698 ",
    "7: 715, 732, 750, 768, 787 ",
    "8: 806, 825, 845, 866, 887 ",
    "9: 909, 931, 953, 976 ",
};

// The unit label holds two equations and breaks between them in the layout's face and in
// the stand-ins of its widths: a break inside one would leave a number on one line and its
// unit on the next, and the second line would read as a wrong equation. DejaVu Sans, the
// last stand-in, is too wide for either equation to fit on a line: there the label breaks
// them as it must, and cuts nothing off.
TEST_F(LayoutTest, LayoutUnitLabelBreaksBetweenItsTwoEquations) {
    TLabel* label = form->Label16;
    const QString given = label->text();
    const QStringList equations = {QStringLiteral("1 000 000 Ohms = 1000 KOhms = 1MOhms"),
                                   QStringLiteral("1 MOhms = 1000 KOhms = 1 000 000Ohms")};
    // Digit groups joined by non-breaking spaces are read out one digit at a time by a
    // screen reader's speech engine: between them the spaces stay plain.
    EXPECT_EQ(given.count(QStringLiteral("1 000 000")), 2);
    int faces = 0;
    for (const char* face : {"Tahoma", "Liberation Sans", "Arimo", "DejaVu Sans"}) {
        if (!QFontDatabase::hasFamily(QString::fromLatin1(face))) {
            continue;
        }
        ++faces;
        SCOPED_TRACE(face);
        QFont font = label->font();
        font.setFamilies({QString::fromLatin1(face)});
        label->setFont(font);
        label->setText(given);
        label->adjustToText();
        // Laid out as the label lays out a word-wrapped text: at word boundaries, within
        // its width.
        QTextLayout layout(label->text(), font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label->width());
            EXPECT_LE(line.naturalTextWidth(), label->width());
            lines << readable(label->text().mid(line.textStart(), line.textLength())).trimmed();
        }
        layout.endLayout();
        if (std::string_view(face) != "DejaVu Sans") {
            EXPECT_EQ(lines, equations);
        }
        EXPECT_EQ(readable(label->text()), readable(given));
        EXPECT_EQ(label->width(), 248);
        EXPECT_EQ(label->height(), label->heightForWidth(label->width()));
    }
    if (faces == 0) {
        // Qt's offscreen platform in the Windows build finds no installed face under Wine,
        // and lays every text out in its own fallback: there is nothing of the layout's
        // faces to judge. The real window under Wine is judged by the Windows program tests.
        GTEST_SKIP() << "none of the layout's faces or their stand-ins is installed";
    }
}

TEST_F(LayoutTest, LayoutMemoHoldsTheReferenceTableLineForLine) {
    const QStringList lines = form->Memo1->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(std::size(kReferenceTable)));
    for (std::size_t i = 0; i < std::size(kReferenceTable); ++i) {
        EXPECT_EQ(lines[static_cast<qsizetype>(i)], QString::fromUtf8(kReferenceTable[i]))
            << "line " << i + 1;
    }
}

// Everything the user can see change on the window, but the memo.
QStringList snapshotOutsideMemo(const TForm1& f) {
    QStringList shot;
    for (const QWidget* w : f.findChildren<QWidget*>()) {
        if (w == f.Memo1 || w->objectName().isEmpty() || f.Memo1->isAncestorOf(w)) {
            continue;
        }
        QString line = w->objectName() + QLatin1Char(' ') + textOf(w);
        const QRect g = w->geometry();
        line += QStringLiteral(" %1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
        if (const auto* shape = qobject_cast<const TShape*>(w)) {
            line += QStringLiteral(" fill %1").arg(shape->brushColor(), 0, 16);
        }
        if (const auto* button = qobject_cast<const QRadioButton*>(w)) {
            line += button->isChecked() ? QStringLiteral(" checked") : QStringLiteral(" clear");
        }
        shot << line;
    }
    return shot;
}

TEST_F(LayoutTest, LayoutTypingIntoTheMemoChangesOnlyTheMemo) {
    const QStringList before = snapshotOutsideMemo(*form);
    form->Memo1->setFocus();
    form->Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->Memo1, "47");
    QTest::keyClick(form->Memo1, Qt::Key_Return); // Enter in the input box would run a cycle
    QTest::keyClicks(form->Memo1, "k x");

    EXPECT_TRUE(form->Memo1->toPlainText().endsWith(QStringLiteral("976 47\nk x")));
    EXPECT_EQ(CycleStats.Started, 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(snapshotOutsideMemo(*form), before);
}

TEST_F(LayoutTest, LayoutColourNameGrowsAndShrinksToTheRightOfAFixedLeftEdge) {
    const int rougeWidth = form->Label03->width();
    struct Case {
        const char* typed;
        const char* name;
        int widthSign; // against "rouge": +1 wider, -1 narrower, 0 not compared
    };
    const Case cases[] = {{"470", "marron", +1}, {"47", "noir", -1}, {"91000000", "violet", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeOver(QString::fromLatin1(c.typed));
        ASSERT_EQ(form->Label03->text(), c.name);
        EXPECT_EQ(form->Label03->pos(), QPoint(209, 149));
        EXPECT_GE(form->Label03->width(), form->Label03->sizeHint().width());
        if (c.widthSign > 0) {
            EXPECT_GT(form->Label03->width(), rougeWidth);
        } else if (c.widthSign < 0) {
            EXPECT_LT(form->Label03->width(), rougeWidth);
        }
    }
}

TEST_F(LayoutTest, LayoutTabCyclesCheckedSeriesInputBoxAndMemo) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto focused = [] {
        const QWidget* w = QApplication::focusWidget();
        return w != nullptr ? w->objectName() : QStringLiteral("(none)");
    };
    auto tab = [&](Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        return focused();
    };
    EXPECT_EQ(focused(), "RB1");
    EXPECT_EQ(tab(), "EdChoix");
    EXPECT_EQ(tab(), "Memo1");
    EXPECT_EQ(tab(), "RB1");
    EXPECT_EQ(tab(Qt::ShiftModifier), "Memo1");
    EXPECT_EQ(tab(Qt::ShiftModifier), "EdChoix");
    EXPECT_EQ(tab(Qt::ShiftModifier), "RB1");
    // Focusing the checked series button is no click.
    EXPECT_EQ(CycleStats.Started, 0);

    // Once E24 is checked, it is the series button in the cycle.
    QTest::mouseClick(form->RB2, Qt::LeftButton);
    form->EdChoix->setFocus();
    EXPECT_EQ(tab(), "Memo1");
    EXPECT_EQ(tab(), "RB2");
    EXPECT_EQ(tab(), "EdChoix");
}

bool near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// How many pixels of `area` are not `colour` (within `tolerance` per channel).
int pixelsOff(const QImage& image, QRect area, QColor colour, int tolerance = 0) {
    int off = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            off += near(image.pixelColor(x, y), colour, tolerance) ? 0 : 1;
        }
    }
    return off;
}

// The three band shapes, in the coordinates of the panel.
const QRect kBands[] = {{109, 167, 16, 90}, {165, 172, 16, 83}, {215, 172, 17, 83}};

TEST_F(LayoutTest, LayoutBandsArePaintedOverTheChartWithTheResultColours) {
    const QColor yellow(255, 255, 0), violet(128, 0, 128), red(255, 0, 0);
    const QColor gold = QApplication::palette().color(QPalette::ToolTipBase);
    struct Case {
        const char* typed; // nullptr: the window as started
        QColor bands[3];
    };
    const Case cases[] = {
        {nullptr, {QColor(0, 0, 255), QColor(128, 128, 128), red}},
        {"4700", {yellow, violet, red}},
        {"4,7", {yellow, violet, gold}},
        {"91000000", {QColor(98, 62, 40), QColor(0, 0, 0), violet}},
    };
    const QPoint panel(10, 85);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed != nullptr ? c.typed : "start");
        if (c.typed != nullptr) {
            typeOver(QString::fromLatin1(c.typed));
        }
        const QImage shot = form->grab().toImage();
        ASSERT_EQ(shot.size(), QSize(835, 670));
        for (int band = 0; band < 3; ++band) {
            SCOPED_TRACE(band + 1);
            EXPECT_EQ(pixelsOff(shot, kBands[band].translated(panel), c.bands[band]), 0);
        }
    }
}

TEST_F(LayoutTest, LayoutChartLeavesTheBandPlacesBlankUnderTheShapes) {
    const QImage chart = form->Image1->grab().toImage();
    ASSERT_EQ(chart.size(), QSize(409, 404));
    const QPoint imageOrigin = form->Image1->pos();
    const QColor beige(0xE8, 0xD4, 0xA8), gold(0xD4, 0xAF, 0x37);
    for (const QRect& band : kBands) {
        SCOPED_TRACE(band.x());
        EXPECT_EQ(pixelsOff(chart, band.translated(-imageOrigin), beige, 4), 0);
    }
    EXPECT_EQ(pixelsOff(chart, QRect(QPoint(245, 7), QPoint(265, 89)), gold, 24), 0);
}

TEST_F(LayoutTest, LayoutPressesOnTheContentNeverReachTheWindow) {
    QSignalSpy spy(form.get(), &TForm::mouseDown);
    QWindow* window = form->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint startPos = form->pos();

    // Press, drag a little as a user moving the window would, release.
    auto pressAt = [&](QPoint point) {
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseMove(window, point + QPoint(30, 20));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, point + QPoint(30, 20));
    };
    auto centreOf = [&](const QWidget* w) { return w->mapTo(form.get(), w->rect().center()); };

    struct Target {
        const QWidget* widget;
        QPoint point; // in the window
    };
    const Target targets[] = {
        {form->Panel1, QPoint(15, 385)}, // left of the chart, on the bare panel
        {form->Label10, centreOf(form->Label10)}, {form->Label01, centreOf(form->Label01)},
        {form->Image1, centreOf(form->Image1)},   {form->Image2, centreOf(form->Image2)},
        {form->Shape3, centreOf(form->Shape3)},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.widget->objectName().toStdString());
        ASSERT_EQ(form->childAt(t.point), t.widget);
        pressAt(t.point);
        EXPECT_EQ(spy.count(), 0);
        EXPECT_EQ(form->pos(), startPos);
    }

    // The bare teal strip along the top, between the buttons and the banner, does reach it,
    // and the same drag there moves the window: the checks above would have seen it.
    const QPoint teal(100, 40);
    ASSERT_EQ(form->childAt(teal), nullptr);
    pressAt(teal);
    EXPECT_EQ(spy.count(), 1);
#ifndef Q_OS_WIN
    // On Windows the move is the window manager's own loop, which the offscreen platform
    // does not have; the Windows tests drag the real window under Wine instead.
    EXPECT_NE(form->pos(), startPos);
#endif
}

} // namespace
} // namespace vavavad::test
