/*
 * Drives the main window through its input box and its two series buttons, then compares labels,
 * band colours, recorded messages and cycle counters with written-out expectations. Text goes in
 * by typeOver, where each key is judged on its own, or by pasteOver, where the whole text is
 * judged at once. FormTest opens a fresh window, with a comma as separator and the global values
 * and counters reset, before each test. Tests that count cycles after some preparation clear
 * CycleStats again, so that only the step under study counts. Accepted and rejected texts are
 * tables of parameters; the other tests follow sequences of actions.
 */
#include "formfixture.h"

#include "engine/colour.h"

#include <QSignalSpy>

#include <string>

namespace vavavad::test {
namespace {

// Everything the cycle writes, as the user reads it.
struct Shown {
    const char* value;  // EdValReel
    const char* unit;   // Label12 and Label14
    // The two digits read together, times this factor, give the value: 6800 is 68 x100 and 4,7 is
    // 47 x0,1. A one-digit value still fills both digits, so 1 is 10 x0,1.
    const char* factor; // Label4
    const char* digit1; // Label5
    const char* digit2; // Label6
    // The names go in band order: first digit, second digit, factor. colour1 to colour3 keep that
    // order, so "bleu", "gris", "rouge" pair with clBlue, clGray, clRed.
    const char* name1;  // Label01
    const char* name2;  // Label02
    const char* name3;  // Label03
    TColor colour1, colour2, colour3;
};

// Uses EXPECT rather than ASSERT, so that one call reports all the mismatches of a result. The
// single unit string is held against two labels, which must therefore agree.
void expectShown(const TForm1& f, const Shown& s) {
    EXPECT_EQ(f.EdValReel->text(), QString::fromUtf8(s.value));
    EXPECT_EQ(f.Label12->text(), s.unit);
    EXPECT_EQ(f.Label14->text(), s.unit);
    EXPECT_EQ(f.Label4->text(), s.factor);
    EXPECT_EQ(f.Label5->text(), s.digit1);
    EXPECT_EQ(f.Label6->text(), s.digit2);
    EXPECT_EQ(f.Label01->text(), s.name1);
    EXPECT_EQ(f.Label02->text(), s.name2);
    EXPECT_EQ(f.Label03->text(), s.name3);
    EXPECT_EQ(f.Shape2->brushColor(), s.colour1);
    EXPECT_EQ(f.Shape3->brushColor(), s.colour2);
    EXPECT_EQ(f.Shape4->brushColor(), s.colour3);
}

// The result for the 6800.0 that the fixture stores before it builds the window.
const Shown k6800 = {"6800", "Ohms",  "x100", "6",    "8",  "bleu",
                     "gris", "rouge", clBlue, clGray, clRed};
const Shown k470 = {"470",    "Ohms",   "x10",    "4",      "7",        "jaune",
                    "violet", "marron", clYellow, clPurple, clBandBrown};
const Shown k47 = {"47",     "Ohms", "x1",     "4",      "7",    "jaune",
                   "violet", "noir", clYellow, clPurple, clBlack};

// The fixture has already built, shown and activated the window, so a count of zero means that
// none of these steps started a cycle. LastValidValue is still the number stored by open().
TEST_F(FormTest, StartShowsTheLayoutValuesAndRunsNoCycle) {
    EXPECT_EQ(form->EdChoix->text(), "6800");
    expectShown(*form, k6800);
    EXPECT_TRUE(form->RB1->isChecked());
    EXPECT_FALSE(form->RB2->isChecked());
    EXPECT_EQ(CycleStats.Started, 0);
    EXPECT_EQ(LastValidValue, 6800.0);
}

// A text as a part of a test's name, which GoogleTest allows only letters, digits and
// underscores: "1,95" is 1Comma95. The name must say the case, and be the same from one
// build to the next, as the texts are.
std::string nameOf(const char* text) {
    // The words stand for single bytes, so a non-ASCII letter in UTF-8 gives one "Other" per byte.
    // Two texts that differ only in characters without a word of their own would get the same
    // name, and names must be unique within a suite: add a word here before adding such a pair.
    std::string name;
    for (const char* c = text; *c != '\0'; ++c) {
        if ((*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z')) {
            name += *c;
        } else {
            switch (*c) {
            case ',':
                name += "Comma";
                break;
            case '.':
                name += "Point";
                break;
            case ' ':
                name += "Space";
                break;
            case '\t':
                name += "Tab";
                break;
            case '-':
                name += "Minus";
                break;
            default:
                name += "Other";
            }
        }
    }
    return name.empty() ? std::string("Empty") : name;
}

struct TypedCase {
    const char* typed; // with ',' as separator; typed key by key over the selected text
    // True clicks RB2 before the text goes in; false leaves RB1 checked, as it is at the start,
    // for E12.
    bool e24;
    Shown shown;
};

class TypedValues : public FormTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedValues, EachKeystrokeUpdatesTheWholeResult) {
    const TypedCase& c = GetParam();
    if (c.e24) {
        QTest::mouseClick(form->RB2, Qt::LeftButton);
    }
    // A text whose first character alone would be rejected (a leading zero or space) can
    // only come in whole, by a paste.
    const QString text = QString::fromUtf8(c.typed);
    // front() needs a non-empty text, so the table must not hold an empty one. Typed by keys, the
    // "0" of "047" would be rejected at once and the 47 would land in a box refilled with 6800.
    if (text.front() == QLatin1Char('0') || text.front() == QLatin1Char(' ')) {
        pasteOver(text);
    } else {
        typeOver(text);
    }
    // This covers the texts on the way as well: "1,95" passes through "1", "1," and "1,9", and
    // none of them may raise a message.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form->EdChoix->text(), QString::fromUtf8(c.typed)); // never rewritten
    expectShown(*form, c.shown);
}

// The nearest value of the series is expected. In E12, 9 lies 0,8 from 8,2 and 1 from 10, so 8,2
// is shown; 1,95 lies 0,15 from 1,8 and 0,25 from 2,2, so 1,8. 91000000 lies 9000000 from both
// 82000000 and 100000000, and the tie goes up. The unit is "Ohm" for 1 and 1,8 but "Ohms" for 2.
INSTANTIATE_TEST_SUITE_P(
    Cycle, TypedValues,
    ::testing::Values(TypedCase{"4700",
                                false,
                                {"4700", "Ohms", "x100", "4", "7", "jaune", "violet", "rouge",
                                 clYellow, clPurple, clRed}},
                      TypedCase{"4,7",
                                false,
                                {"4,7", "Ohms", "x0,1", "4", "7", "jaune", "violet", "or", clYellow,
                                 clPurple, clInfoBk}},
                      TypedCase{"91000000",
                                false,
                                {"100000000", "Ohms", "x10000000", "1", "0", "marron", "noir",
                                 "violet", clBandBrown, clBlack, clPurple}},
                      TypedCase{"91000000",
                                true,
                                {"91000000", "Ohms", "x1000000", "9", "1", "blanc", "marron",
                                 "bleu", clWhite, clBandBrown, clBlue}},
                      TypedCase{"1",
                                false,
                                {"1", "Ohm", "x0,1", "1", "0", "marron", "noir", "or", clBandBrown,
                                 clBlack, clInfoBk}},
                      TypedCase{"1,95",
                                true,
                                {"2", "Ohms", "x0,1", "2", "0", "rouge", "noir", "or", clRed,
                                 clBlack, clInfoBk}},
                      TypedCase{"1,95",
                                false,
                                {"1,8", "Ohm", "x0,1", "1", "8", "marron", "gris", "or",
                                 clBandBrown, clGray, clInfoBk}},
                      TypedCase{"9",
                                false,
                                {"8,2", "Ohms", "x0,1", "8", "2", "gris", "rouge", "or", clGray,
                                 clRed, clInfoBk}},
                      TypedCase{"047", false, k47},
                      TypedCase{"  1e3 ",
                                false,
                                {"1000", "Ohms", "x100", "1", "0", "marron", "noir", "rouge",
                                 clBandBrown, clBlack, clRed}},
                      TypedCase{"100000000",
                                true,
                                {"100000000", "Ohms", "x10000000", "1", "0", "marron", "noir",
                                 "violet", clBandBrown, clBlack, clPurple}}),
    [](const ::testing::TestParamInfo<TypedCase>& info) {
        // Two texts occur once per series, so the suffix is what keeps Typed91000000InE12 and
        // Typed91000000InE24 apart.
        return "Typed" + nameOf(info.param.typed) + (info.param.e24 ? "InE24" : "InE12");
    });

struct RejectCase {
    const char* pasted;
    const char* message;
};

const char* const kInvalid = "Valeur non valide !";
// The limits themselves are accepted: 1 and 100000000 stand in the TypedValues table, while 0,99
// and 100000000,5 are rejected.
const char* const kBelow = "La valeur doit être supérieure à 1 Ohm !";
const char* const kAbove = "La valeur doit être inférieure à 100 MégaOhms !";

class Rejections : public FormTest, public ::testing::WithParamInterface<RejectCase> {};

// A rejected entry: its one message while the rejected text is still in the box, then the
// last accepted value back, written the standard way, with its whole result, after
// exactly one inner cycle.
TEST_P(Rejections, ShowTheMessageThenRestoreTheLastAcceptedValue) {
    const RejectCase& c = GetParam();
    // An accepted text whose standard form differs from it: getting "47" back instead of "047"
    // shows that the number is written anew, not the old text put back.
    pasteOver("047");
    ASSERT_TRUE(messages.empty());
    CycleStats = {};

    pasteOver(QString::fromUtf8(c.pasted));

    // ASSERT, because the lines below read messages[0].
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(messages[0].boxTextMeanwhile, QString::fromUtf8(c.pasted));
    // The message comes up in the outer cycle, before the box is rewritten. Putting "47" back
    // changes the text and so starts the inner cycle, which makes two started and a depth of two.
    EXPECT_EQ(messages[0].depth, 1);
    EXPECT_EQ(form->EdChoix->text(), "47");
    expectShown(*form, k47);
    EXPECT_EQ(LastValidValue, 47.0);
    EXPECT_EQ(CycleStats.Started, 2);
    EXPECT_EQ(CycleStats.Deepest, 2);
}

// 1e-400 is too small for a double and is judged as below 1, while 1e400, too large for one, is
// invalid rather than above the limit. Spaces around a number are accepted in the TypedValues
// table, but a space inside it or a leading tab is not.
INSTANTIATE_TEST_SUITE_P(
    Cycle, Rejections,
    ::testing::Values(RejectCase{"0,99", kBelow}, RejectCase{"-5", kBelow}, RejectCase{"0", kBelow},
                      RejectCase{"1e-400", kBelow}, RejectCase{"100000000,5", kAbove},
                      RejectCase{"1e9", kAbove}, RejectCase{"", kInvalid},
                      RejectCase{"1.5", kInvalid}, RejectCase{"1 000", kInvalid},
                      RejectCase{"\t12", kInvalid}, RejectCase{"12 Ohms", kInvalid},
                      RejectCase{"-", kInvalid}, RejectCase{"1e400", kInvalid}),
    [](const ::testing::TestParamInfo<RejectCase>& info) {
        return "Pasted" + nameOf(info.param.pasted);
    });

TEST_F(FormTest, FirstRejectionAfterStartBringsBackTheValueShownAtStart) {
    // No cycle has accepted a value yet, so what comes back is the number stored by open().
    pasteOver("abc");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kInvalid);
    EXPECT_EQ(form->EdChoix->text(), "6800");
    expectShown(*form, k6800);
    EXPECT_EQ(LastValidValue, 6800.0);
}

TEST_F(FormTest, TwoRejectionsInARowRestoreTheSameValue) {
    // The keys pass through "1e". As only two messages are expected in the whole test, that
    // half-written exponent must be accepted in silence.
    typeOver("1e3");
    typeOver("x"); // the box is replaced by "x": rejected, 1000 comes back
    typeOver("0"); // rejected again
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, kInvalid);
    EXPECT_EQ(messages[1].text, kBelow);
    EXPECT_EQ(form->EdChoix->text(), "1000");
    EXPECT_EQ(LastValidValue, 1000.0);
}

TEST_F(FormTest, TypingIntoAFilledBoxIsJudgedAtEachKeystroke) {
    typeOver("47");
    // Drops any selection, so that the next keys add to the text instead of replacing it.
    form->EdChoix->end(false);
    QTest::keyClicks(form->EdChoix, "0k"); // "470" is fine, "470k" is not
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].boxTextMeanwhile, "470k");
    EXPECT_EQ(form->EdChoix->text(), "470");
    expectShown(*form, k470);
    // Emptying the box is a rejection too: it is never left empty.
    form->EdChoix->end(false);
    // The keys leave "47", then "4", then nothing. The first two are valid and each becomes the
    // last accepted value, so the third brings back 4, not 470.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(form->EdChoix, Qt::Key_Backspace);
    }
    EXPECT_EQ(messages.back().text, kInvalid);
    EXPECT_FALSE(form->EdChoix->text().isEmpty());
}

TEST_F(FormTest, EnterRunsOneCycleOnTheUnchangedText) {
    typeOver("4700");
    CycleStats = {};
    QTest::keyClick(form->EdChoix, Qt::Key_Return);
    EXPECT_EQ(CycleStats.Started, 1);
    QTest::keyClick(form->EdChoix, Qt::Key_X);
    // The count runs on from the 1 above: one cycle for the changed text and one nested in it for
    // the restored text.
    EXPECT_EQ(CycleStats.Started, 3); // the "x" changed the text: rejected and restored
    CycleStats = {};
    // Qt gives this key a code of its own, distinct from Key_Return, so each needs its check.
    QTest::keyClick(form->EdChoix, Qt::Key_Enter); // the keypad's Enter
    EXPECT_EQ(CycleStats.Started, 1);
    EXPECT_EQ(form->EdChoix->text(), "4700");
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(FormTest, SeriesButtonsRunACycleOnlyWhenTheyBecomeChecked) {
    pasteOver("1,95");
    expectShown(*form, {"1,8", "Ohm", "x0,1", "1", "8", "marron", "gris", "or", clBandBrown, clGray,
                        clInfoBk});
    CycleStats = {};

    QTest::mouseClick(form->RB1, Qt::LeftButton); // already checked
    EXPECT_EQ(CycleStats.Started, 0);

    // The click unchecks RB1 and checks RB2, yet one cycle is expected: the button that loses its
    // check must not start another.
    QTest::mouseClick(form->RB2, Qt::LeftButton);
    EXPECT_EQ(CycleStats.Started, 1);
    // Computed from the 1,95 in the box, not from the 1,8 on show, which is an E24 value itself
    // and would have stayed.
    EXPECT_EQ(form->EdValReel->text(), "2");
    EXPECT_EQ(form->Label14->text(), "Ohms");
    EXPECT_EQ(form->EdChoix->text(), "1,95");

    // By keyboard: the arrow key moves the check back to E12.
    form->RB2->setFocus();
    QTest::keyClick(form->RB2, Qt::Key_Left);
    EXPECT_TRUE(form->RB1->isChecked());
    // The counter was not cleared since the click, so 2 means one more cycle.
    EXPECT_EQ(CycleStats.Started, 2);
    EXPECT_EQ(form->EdValReel->text(), "1,8");
    EXPECT_TRUE(messages.empty());
}

TEST_F(FormTest, PointSeparatorAcceptsItsOwnAndRejectsTheComma) {
    // SetUp has already opened a window with the comma. This replaces it with one built after the
    // separator is set, and empties the record of messages.
    open('.');
    pasteOver("4.7");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form->EdValReel->text(), "4.7");
    EXPECT_EQ(form->Label4->text(), "x0.1");
    pasteOver("1,5");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kInvalid);
    EXPECT_EQ(form->EdChoix->text(), "4.7");
}

TEST_F(FormTest, MessagesAreCaptionedWithTheApplicationTitle) {
    pasteOver("0");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, QApplication::applicationName());
    // Without this, two empty strings would satisfy the comparison above.
    EXPECT_FALSE(messages[0].caption.isEmpty());
}

} // namespace
} // namespace vavavad::test
