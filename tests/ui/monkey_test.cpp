#include "formfixture.h"

#include "engine/colourcode.h"
#include "engine/numbertext.h"
#include "engine/series.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

namespace vavavad::test {
namespace {

const QString kInvalid = QStringLiteral("Valeur non valide !");
const QString kBelow = QStringLiteral("La valeur doit être supérieure à 1 Ohm !");
const QString kAbove = QStringLiteral("La valeur doit être inférieure à 100 MégaOhms !");

// A text as a failure message can show it: the head of a pasted megabyte is enough.
std::string shortened(const QString& text) {
    constexpr qsizetype kShown = 60;
    std::string shown = text.left(kShown).toStdString();
    if (text.size() > kShown) {
        shown += "... (" + std::to_string(text.size()) + " characters)";
    }
    return '"' + shown + '"';
}

// The number in a text as the engine reads it, or nothing when it reads none.
std::optional<double> numberIn(const QString& text, char separator) {
    const QByteArray bytes = text.toUtf8();
    try {
        return TextToNumber(std::string_view(bytes.constData(), bytes.size()), separator);
    } catch (...) {
        return std::nullopt;
    }
}

// The message a text must get, worked out from the engine alone: none for a number in range.
QString answerFor(const QString& text, char separator) {
    const std::optional<double> value = numberIn(text, separator);
    if (!value) {
        return kInvalid;
    }
    if (*value < 1) {
        return kBelow;
    }
    return *value > 100000000 ? kAbove : QString();
}

std::uint64_t monkeySeed() {
    if (const char* text = std::getenv("VAVAVAD_MONKEY_SEED")) {
        return std::strtoull(text, nullptr, 0);
    }
    return 20240611;
}

// A random person at the keyboard and the mouse: random keys, edits, pastes and series
// clicks on the real window, and after each one the window must still agree with itself.
class Monkey : public FormTest, public ::testing::WithParamInterface<char> {
protected:
    void SetUp() override { open(GetParam()); }

    char separator() const { return GetParam(); }

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool oneIn(int n) { return below(n) == 0; }
    template <std::size_t N> const char* anyOf(const std::array<const char*, N>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }

    void key(Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form->EdChoix, code, modifiers);
    }

    void typeCharacter(const QString& character) {
        if (character.size() == 1 && character.front().unicode() < 0x80) {
            QTest::keyClick(form->EdChoix, character.front().toLatin1());
        } else {
            // A key of another keyboard layout: no Qt key code, only its text.
            QTest::sendKeyEvent(QTest::Click, form->EdChoix, Qt::Key_unknown, character,
                                Qt::NoModifier);
        }
    }

    void paste(const QString& text, bool overAll) {
        QApplication::clipboard()->setText(text);
        if (overAll) {
            key(Qt::Key_A, Qt::ControlModifier);
        }
        key(Qt::Key_V, Qt::ControlModifier);
    }

    // Something that looks like a number, or nearly: the pastes that test the edges.
    QString numberLike() {
        std::string text(static_cast<std::size_t>(below(3)), ' ');
        if (oneIn(3)) {
            text += oneIn(2) ? '-' : '+';
        }
        const int digits = 1 + below(12);
        const int separatorAt = oneIn(2) ? below(digits + 1) : -1;
        for (int i = 0; i < digits; ++i) {
            if (i == separatorAt) {
                text += oneIn(4) ? (separator() == ',' ? '.' : ',') : separator();
            }
            text += static_cast<char>('0' + below(10));
        }
        if (oneIn(4)) {
            text += oneIn(2) ? 'e' : 'E';
            if (oneIn(2)) {
                text += oneIn(2) ? '-' : '+';
            }
            for (int i = below(3); i > 0; --i) {
                text += static_cast<char>('0' + below(10));
            }
        }
        text.append(static_cast<std::size_t>(below(3)), ' ');
        return QString::fromStdString(text);
    }

    // A number on or next to an edge of the window's logic: the range bounds, the unit
    // word's threshold, the rounding bounds of the series in any decade.
    QString edgeNumber() {
        static const std::array<const char*, 12> edges = {
            "1", "0,99",      "0,9999999999999999999", "1,9",         "1,95", "1,99999",
            "2", "100000000", "100000000,5",           "99999999,99", "1e8",  "100000001"};
        if (oneIn(2)) {
            QString text = QString::fromLatin1(anyOf(edges));
            return text.replace(QLatin1Char(','), QChar(separator()));
        }
        const double bound = oneIn(2) ? E12Ladder[static_cast<std::size_t>(below(12))].Bound
                                      : E24Ladder[static_cast<std::size_t>(below(24))].Bound;
        double value = bound / 10;
        for (int decade = below(8); decade > 0; --decade) {
            value *= 10;
        }
        // On the bound, or a hair above or below it.
        const double hair = value * 1e-9;
        const int side = below(3);
        value += side == 0 ? 0 : (side == 1 ? hair : -hair);
        return QString::fromStdString(NumberToText(value, separator()));
    }

    QString strangeText() {
        static const std::array<const char*, 34> texts = {
            "1e400",
            "-1e400",
            "-0",
            "+0",
            "\x01\x02\x1b",
            "12\x7f",
            "\t12",
            "12\n",
            "4\r7",
            "Ом",
            "四七",
            "\xef\xbc\x94\xef\xbc\x97", // fullwidth 47
            "\xd9\xa4\xd9\xa7",         // Arabic-Indic 47
            "4\xd9\xab"
            "7", // the Arabic decimal separator
            "😀",
            "4,7😀",
            "∞",
            "NaN",
            "inf",
            "1e",
            "e5",
            "+",
            "-",
            ",",
            ".",
            "1 000",
            "  047  ",
            "0x10",
            "1e-400",
            "1,5e3",
            "1.5e3",
            "\xe2\x80\x8b"
            "47", // zero-width space
            "\xe2\x80\xae"
            "47",         // right-to-left override
            "47\xcc\x81", // combining accent
        };
        switch (below(4)) {
        case 0:
            // A tiny number: "0," then hundreds of zeros, then a one.
            return QStringLiteral("0") + QChar(separator()) +
                   QString(100 + below(1000), QLatin1Char('0')) + QLatin1Char('1');
        case 1: {
            // A NUL in the middle of digits.
            QString text = QStringLiteral("47");
            text.insert(1, QChar(0));
            return text;
        }
        default:
            return QString::fromUtf8(anyOf(texts));
        }
    }

    // A megabyte of digits, each paste of which runs a cycle over the whole of it: the
    // first kind is rejected (a number beyond any double), the second (leading zeros) is
    // accepted and stays in the box for the keystrokes that follow.
    QString megabyte(bool accepted) {
        constexpr qsizetype kSize = 1 << 20;
        QString text(kSize, QLatin1Char('0'));
        if (accepted) {
            text[kSize - 2] = QLatin1Char('4');
            text[kSize - 1] = QLatin1Char('7');
        } else {
            text[0] = QChar(u'1' + below(9));
            for (qsizetype i = 1; i < kSize; i += 1 + below(7)) {
                text[i] = QChar(u'0' + below(10));
            }
        }
        return text;
    }

    // One random event; returns what it did, for the failure message.
    std::string act() {
        enum Kind {
            Digit,
            SeparatorKey,
            Sign,
            Exponent,
            Letter,
            ForeignLetter,
            Space,
            Tab,
            Backspace,
            Delete,
            SelectAll,
            Move,
            Enter,
            ClickSeries,
            KeySeries,
            ClickBox,
            Paste,
            EditCommand,
        };
        static const std::array<double, 18> weights = {30, 6, 3, 3, 3, 1, 2, 1, 6,
                                                       4,  6, 6, 3, 3, 2, 2, 5, 2};
        std::discrete_distribution<int> kinds(weights.begin(), weights.end());
        const auto typed = [this](const QString& character) {
            typeCharacter(character);
            return "type " + shortened(character);
        };
        const auto pick = [this](std::string_view pool) {
            return QString(
                QLatin1Char(pool[static_cast<std::size_t>(below(static_cast<int>(pool.size())))]));
        };
        switch (kinds(rng)) {
        case Digit:
            return typed(pick("0123456789"));
        case SeparatorKey:
            return typed(pick(",."));
        case Sign:
            return typed(pick("+-"));
        case Exponent:
            return typed(pick("eE"));
        case Letter:
            return typed(pick("abcdfghijklmnopqrstuvwxyzKMOXZ"));
        case ForeignLetter: {
            static const std::array<const char*, 6> letters = {"é", "Ω", "ж", "٫", "٣", "😀"};
            return typed(QString::fromUtf8(anyOf(letters)));
        }
        case Space:
            return typed(QStringLiteral(" "));
        case Tab:
            key(Qt::Key_Tab);
            return "Tab";
        case Backspace:
            key(Qt::Key_Backspace, oneIn(8) ? Qt::ControlModifier : Qt::NoModifier);
            return "Backspace";
        case Delete:
            key(Qt::Key_Delete, oneIn(8) ? Qt::ControlModifier : Qt::NoModifier);
            return "Delete";
        case SelectAll:
            key(Qt::Key_A, Qt::ControlModifier);
            return "Ctrl+A";
        case Move: {
            static const std::array<Qt::Key, 4> moves = {Qt::Key_Home, Qt::Key_End, Qt::Key_Left,
                                                         Qt::Key_Right};
            const Qt::Key move = moves[static_cast<std::size_t>(below(4))];
            Qt::KeyboardModifiers modifiers;
            if (oneIn(3)) {
                modifiers |= Qt::ShiftModifier;
            }
            if (oneIn(5)) {
                modifiers |= Qt::ControlModifier;
            }
            key(move, modifiers);
            return "move key " + std::to_string(move) + " modifiers " +
                   std::to_string(modifiers.toInt());
        }
        case Enter:
            key(oneIn(2) ? Qt::Key_Return : Qt::Key_Enter);
            return "Enter";
        case ClickSeries: {
            TRadioButton* button = oneIn(2) ? form->RB1 : form->RB2;
            QTest::mouseClick(button, Qt::LeftButton);
            return button == form->RB1 ? "click E12" : "click E24";
        }
        case KeySeries: {
            TRadioButton* button = oneIn(2) ? form->RB1 : form->RB2;
            static const std::array<Qt::Key, 5> keys = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                                                        Qt::Key_Down, Qt::Key_Space};
            const Qt::Key pressed = keys[static_cast<std::size_t>(below(5))];
            button->setFocus();
            QTest::keyClick(button, pressed);
            return std::string(button == form->RB1 ? "E12" : "E24") + " focused, key " +
                   std::to_string(pressed);
        }
        case ClickBox: {
            const QPoint at(below(form->EdChoix->width()), form->EdChoix->height() / 2);
            if (oneIn(4)) {
                QTest::mouseDClick(form->EdChoix, Qt::LeftButton, {}, at);
                return "double click in the box at " + std::to_string(at.x());
            }
            QTest::mouseClick(form->EdChoix, Qt::LeftButton,
                              oneIn(4) ? Qt::ShiftModifier : Qt::NoModifier, at);
            return "click in the box at " + std::to_string(at.x());
        }
        case Paste: {
            const int kind = below(3);
            const QString text =
                kind == 0 ? numberLike() : (kind == 1 ? edgeNumber() : strangeText());
            const bool overAll = !oneIn(3);
            paste(text, overAll);
            return std::string(overAll ? "paste over all " : "paste ") + shortened(text);
        }
        case EditCommand: {
            struct Command {
                Qt::Key key;
                Qt::KeyboardModifiers modifiers;
                const char* name;
            };
            static const std::array<Command, 6> commands = {{
                {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
                {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
                {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
                {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
                {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
                {Qt::Key_K, Qt::ControlModifier, "Ctrl+K"},
            }};
            const Command& command = commands[static_cast<std::size_t>(below(6))];
            key(command.key, command.modifiers);
            return command.name;
        }
        }
        return "nothing";
    }

    // After every event: the box holds a number in range, and every result control shows
    // what the engine makes of exactly that number under the checked series.
    void expectConsistent() {
        ASSERT_EQ(CycleStats.Depth, 0);
        EXPECT_LE(CycleStats.Deepest, 2) << "a cycle nested more than one level deep";
        EXPECT_GE(LastValidValue, 1);
        EXPECT_LE(LastValidValue, 100000000);
        const QString box = form->EdChoix->text();
        ASSERT_FALSE(box.isEmpty());
        const std::optional<double> value = numberIn(box, separator());
        ASSERT_TRUE(value.has_value()) << "the box holds no number: " << shortened(box);
        ASSERT_GE(*value, 1) << shortened(box);
        ASSERT_LE(*value, 100000000) << shortened(box);
        // The kept value is exactly the one in the box, also after a restore that wrote
        // a typed value of more than 15 digits back with 15.
        EXPECT_EQ(*value, LastValidValue) << shortened(box);

        ASSERT_NE(form->RB1->isChecked(), form->RB2->isChecked());
        SCOPED_TRACE("box " + shortened(box) +
                     (form->RB1->isChecked() ? " under E12" : " under E24"));
        const TStandardValue standard =
            RoundToSeries(*value, form->RB1->isChecked() ? seE12 : seE24);
        const TColourCode code = ColourCodeFor(standard, separator());
        const QString unit = QString::fromLatin1(UnitWord(standard.Value));
        EXPECT_EQ(form->EdValReel->text(),
                  QString::fromLatin1(NumberToText(standard.Value, separator())))
            << shortened(box);
        EXPECT_EQ(form->Label12->text(), unit);
        EXPECT_EQ(form->Label14->text(), unit);
        EXPECT_EQ(form->Label4->text(), QString::fromLatin1(code.MultiplierText));
        EXPECT_EQ(form->Label5->text(), QString::number(code.Digit1));
        EXPECT_EQ(form->Label6->text(), QString::number(code.Digit2));
        EXPECT_EQ(form->Label01->text(), QString::fromLatin1(code.Band1.Name));
        EXPECT_EQ(form->Label02->text(), QString::fromLatin1(code.Band2.Name));
        EXPECT_EQ(form->Label03->text(), QString::fromLatin1(code.MultiplierBand.Name));
        EXPECT_EQ(form->Shape2->brushColor(), code.Band1.Color);
        EXPECT_EQ(form->Shape3->brushColor(), code.Band2.Color);
        EXPECT_EQ(form->Shape4->brushColor(), code.MultiplierBand.Color);
    }

    // What one event may show: at most one message, the right one for the rejected text,
    // after which the box shows the value that was kept before, written the standard way.
    void expectAnswered(double keptBefore, std::size_t messagesBefore) {
        const std::size_t shown = messages.size() - messagesBefore;
        ASSERT_LE(shown, 1u) << "one event, several messages";
        if (shown == 0) {
            return;
        }
        const ShownMessage& message = messages.back();
        EXPECT_EQ(message.depth, 1) << "the message came from an inner cycle";
        EXPECT_EQ(message.text, answerFor(message.boxTextMeanwhile, separator()))
            << "for " << shortened(message.boxTextMeanwhile);
        EXPECT_EQ(form->EdChoix->text(),
                  QString::fromLatin1(NumberToText(keptBefore, separator())));
    }

    std::mt19937_64 rng;
};

TEST_P(Monkey, ThousandsOfRandomEventsLeaveTheWindowConsistent) {
    constexpr int kEvents = 3000;
    const std::uint64_t seed = monkeySeed();
    rng.seed(seed);
    std::ostringstream replay;
    replay << "seed " << seed << " (replay with VAVAVAD_MONKEY_SEED=" << seed << ")";
    SCOPED_TRACE(replay.str());

    // Two megabyte pastes per run, at random places: each one costs a full cycle.
    const int firstMegabyte = below(kEvents / 2);
    const int secondMegabyte = kEvents / 2 + below(kEvents / 2);

    int accepted = 0;
    std::deque<std::string> recent;
    for (int event = 0; event < kEvents && !HasFailure(); ++event) {
        const QString textBefore = form->EdChoix->text();
        const double keptBefore = LastValidValue;
        const std::size_t messagesBefore = messages.size();

        std::string what;
        if (event == firstMegabyte || event == secondMegabyte) {
            const QString text = megabyte(event == secondMegabyte);
            paste(text, true);
            what = "paste over all " + shortened(text);
        } else {
            what = act();
        }
        recent.push_back(std::to_string(event) + ": " + what);
        if (recent.size() > 8) {
            recent.pop_front();
        }

        std::string history = "events so far (latest last):";
        for (const std::string& line : recent) {
            history += "\n  " + line;
        }
        SCOPED_TRACE(history);
        expectAnswered(keptBefore, messagesBefore);
        expectConsistent();
        if (messages.size() == messagesBefore && form->EdChoix->text() != textBefore) {
            ++accepted;
        }
    }
    if (HasFailure()) {
        return;
    }
    // A run that hardly rejected or accepted anything would have tested little.
    EXPECT_GT(messages.size(), 100u);
    EXPECT_GT(accepted, 300);
}

INSTANTIATE_TEST_SUITE_P(UnderEachSeparator, Monkey, ::testing::Values(',', '.'),
                         [](const ::testing::TestParamInfo<char>& info) {
                             return std::string(info.param == ',' ? "Comma" : "Point");
                         });

// A pasted text of megabytes is judged once, as a whole, whatever its length: one cycle
// for the paste and the one inside it for the value written back, never one per part of
// the text. How its cost grows with its length (it must not grow faster than the length)
// is measured by bench/keystroke_bench (BM_HugePaste*), against Qt's own paste.
TEST_F(FormTest, AHugePasteIsJudgedOnceAsAWhole) {
    pasteOver("47");
    ASSERT_TRUE(messages.empty());

    // "1000000000," and then zeros: 1e9, read to its last digit and above the range, so
    // the message, then 47 back. (A '1' with only zeros after it would lie beyond any
    // double, which the cycle answers as no number at all.)
    constexpr qsizetype kMegabyte = 1 << 20;
    for (const qsizetype length : {kMegabyte, 8 * kMegabyte}) {
        SCOPED_TRACE(length);
        QString text(length, QLatin1Char('0'));
        text[0] = QLatin1Char('1');
        text[10] = QLatin1Char(',');
        QApplication::clipboard()->setText(text);
        form->EdChoix->setFocus();
        QTest::keyClick(form->EdChoix, Qt::Key_A, Qt::ControlModifier);
        messages.clear();
        CycleStats = {};

        QTest::keyClick(form->EdChoix, Qt::Key_V, Qt::ControlModifier);

        EXPECT_EQ(CycleStats.Started, 2);
        EXPECT_EQ(CycleStats.Deepest, 2);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, kAbove);
        EXPECT_EQ(messages[0].boxTextMeanwhile.size(), length);
        EXPECT_EQ(messages[0].depth, 1);
        EXPECT_EQ(form->EdChoix->text(), "47");
        EXPECT_EQ(LastValidValue, 47.0);
    }
}

} // namespace
} // namespace vavavad::test
