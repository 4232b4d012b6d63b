#include "formfixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>
#include <set>

namespace vavavad::test {
namespace {

// Gives the interface Qt holds for `object`, or null if it has none. Qt owns it, so callers never
// delete it.
QAccessibleInterface* of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// What the toolkit reports to screen readers, caught on its way out.
class Announcements {
public:
    // The callback and the empty list are set before the handler is installed, since events may
    // arrive from then on. Clearing the list here drops what an earlier instance recorded.
    explicit Announcements(std::function<void(QAccessibleEvent*)> onEach = {}) {
        s_onEach = std::move(onEach);
        s_events.clear();
        QAccessible::installUpdateHandler(&Announcements::record);
        // The toolkit tells only while a screen reader listens: as if one did.
        listening(true);
    }
    // The callback is dropped because it may hold references to locals of the test, which the
    // static member would outlive. The recorded events stay until the next instance clears them.
    ~Announcements() {
        listening(false);
        QAccessible::installUpdateHandler(nullptr);
        s_onEach = {};
    }

    // The descriptions `object` was given, each when it was announced.
    std::vector<QString> descriptionsOf(QObject* object) const {
        return textsOf(object, QAccessible::DescriptionChanged);
    }

    // What `object` told to be spoken as it comes, each time: Windows' bridge speaks an
    // announcement, or before the toolkit had one a string value change, as a UI
    // Automation notification. A line edit's own value changes come as text events.
    std::vector<QString> spokenBy(QObject* object) const {
        std::vector<QString> found = textsOf(object, QAccessible::ValueChanged);
        for (const QString& text : textsOf(object, announcement)) {
            found.push_back(text);
        }
        return found;
    }

private:
    static void listening(bool on) {
        QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        ASSERT_NE(platform, nullptr);
        platform->setActive(on);
        ASSERT_EQ(QAccessible::isActive(), on);
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    static constexpr QAccessible::Event announcement = QAccessible::Announcement;
#else
    static constexpr QAccessible::Event announcement = QAccessible::InvalidEvent;
#endif

    std::vector<QString> textsOf(QObject* object, QAccessible::Event wanted) const {
        std::vector<QString> found;
        for (const auto& [sender, type, text] : s_events) {
            if (sender == object && type == wanted) {
                found.push_back(text);
            }
        }
        return found;
    }

    // The description for a description change, the value or the message for what is to
    // be spoken.
    static QString textOf(QAccessibleEvent* event) {
        if (event->type() == QAccessible::ValueChanged) {
            const QVariant value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
            return value.typeId() == QMetaType::QString ? value.toString() : QString();
        }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement) {
            return static_cast<QAccessibleAnnouncementEvent*>(event)->message();
        }
#endif
        QAccessibleInterface* iface = event->accessibleInterface();
        return iface ? iface->text(QAccessible::Description) : QString();
    }

    static void record(QAccessibleEvent* event) {
        s_events.push_back({event->object(), event->type(), textOf(event)});
        if (s_onEach) {
            s_onEach(event);
        }
    }

    // The object serves only as an identity to compare with; nothing is read through it later.
    struct Event {
        QObject* object;
        QAccessible::Event type;
        QString description;
    };
    // Static because Qt takes a plain function pointer as its update handler: `record` has no
    // instance to store into.
    static inline std::vector<Event> s_events;
    static inline std::function<void(QAccessibleEvent*)> s_onEach;
};

class AccessibilityTest : public FormTest {};

TEST_F(AccessibilityTest, ControlsHaveTheirRolesAndNames) {
    struct Case {
        QWidget* widget;
        QAccessible::Role role;
        const char* name;
        const char* description; // null: not looked at
        const char* hint;        // the visible hint; null: none looked at
    };
    const Case cases[] = {
        {form.get(), QAccessible::Window, "Zidedizirev - Udaz Odaruvod", nullptr, nullptr},
        {form->Panel1, QAccessible::Grouping, "", nullptr, nullptr},
        {form->Image4, QAccessible::Button, "Fermer", nullptr, nullptr},
        // The two buttons share their visible hint, the window's own text; a screen reader
        // is told what each one does.
        {form->SpeedButton1, QAccessible::Button, "Aide", "Ouvre la page d'aide", "Mon Site"},
        {form->BSit, QAccessible::Button, "Site web", "Ouvre le site web dans le navigateur",
         "Mon Site"},
        {form->Memo1, QAccessible::EditableText, "Tableau des séries E3 à E96", nullptr, nullptr},
        {form->EdChoix, QAccessible::EditableText, "Résistance en ohms", nullptr, nullptr},
        {form->EdValReel, QAccessible::EditableText, "Valeur normalisée choisie", nullptr, nullptr},
        {form->Image3, QAccessible::Graphic, "", nullptr, nullptr},
        {form->Image1, QAccessible::Graphic, "", nullptr, nullptr},
        {form->Label01, QAccessible::StaticText, "bleu", nullptr, nullptr},
        {form->Label4, QAccessible::StaticText, "x100", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget->objectName().toStdString());
        QAccessibleInterface* iface = of(c.widget);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), c.role);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name));
        if (c.description) {
            EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(c.description));
        }
        if (c.hint) {
            EXPECT_EQ(c.widget->toolTip(), QString::fromUtf8(c.hint));
        }
    }
    // Only the pictures that answer clicks are buttons, and only they can be pressed.
    QAccessibleActionInterface* close = of(form->Image4)->actionInterface();
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QAccessibleActionInterface* banner = of(form->Image3)->actionInterface();
    EXPECT_TRUE(!banner ||
                !banner->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

// A screen reader takes any window or frame it meets for the window it is in: there must
// be one, the top level.
TEST_F(AccessibilityTest, TheWindowIsTheOnlyWindowInItsTree) {
    std::multiset<QAccessible::Role> roles;
    // Visits the tree depth first and counts the role of each descendant. The starting interface
    // is not counted, which is why the window roles below are expected zero times and not once.
    // Each child must also name as parent the interface it was reached from, since a screen reader
    // walks the tree in both directions. It is a std::function so that it can call itself.
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* iface) {
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* child = iface->child(i);
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->parent(), iface);
            roles.insert(child->role());
            walk(child);
        }
    };
    walk(of(form.get()));
    // Shows that the walk really went through the controls: over an empty tree the zero counts
    // below would pass without proving anything.
    EXPECT_GT(roles.size(), 30u);
    for (QAccessible::Role windowLike :
         {QAccessible::Window, QAccessible::Border, QAccessible::Dialog}) {
        EXPECT_EQ(roles.count(windowLike), 0u) << "role " << windowLike;
    }
    // The close picture, the help button and the site button. The radio buttons have a role of
    // their own and do not count here.
    EXPECT_EQ(roles.count(QAccessible::Button), 3u);
}

TEST_F(AccessibilityTest, TheWindowIsActiveWhileItHasTheFocus) {
    EXPECT_TRUE(of(form.get())->state().active);
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    ASSERT_TRUE(Activate(&other));
    EXPECT_FALSE(of(form.get())->state().active);
    ASSERT_TRUE(Activate(form.get()));
    EXPECT_TRUE(of(form.get())->state().active);
}

// What a listener hears of a result: one sentence on the input box, announced once the
// window shows all of it.
struct SpokenCase {
    const char* name;
    const char* typed; // pasted whole, with the separator of the case
    char separator;
    // True clicks RB2 before the input, which selects the E24 series.
    bool e24;
    const char* sentence;
};

// Without this gtest would print the bytes of the struct, pointers included, in its messages.
void PrintTo(const SpokenCase& c, std::ostream* os) {
    *os << c.name;
}

// Uses WithParamInterface and not TestWithParam: the fixture already derives from testing::Test,
// and TestWithParam would bring in a second copy of that base.
class SpokenResults : public AccessibilityTest, public ::testing::WithParamInterface<SpokenCase> {};

TEST_P(SpokenResults, TheInputBoxDescribesTheWholeResultOnceTheWindowShowsIt) {
    const SpokenCase& c = GetParam();
    // The window is opened and the series chosen before the recording starts, so that only
    // announcements caused by the input are counted.
    open(c.separator);
    if (c.e24) {
        QTest::mouseClick(form->RB2, Qt::LeftButton);
    }
    // The window as it stood when the description was announced.
    QStringList windowAtAnnouncement;
    const auto windowNow = [this] {
        return QStringList{form->EdValReel->text(), form->Label12->text(), form->Label14->text(),
                           form->Label4->text(),    form->Label01->text(), form->Label02->text(),
                           form->Label03->text()};
    };
    // Takes a picture of the result fields while the event is being delivered. If the description
    // were set before the last label, this picture would differ from the window after the paste.
    // If no announcement came, the list would stay empty and the comparison would fail too.
    Announcements heard([&](QAccessibleEvent* event) {
        if (event->object() == form->EdChoix && event->type() == QAccessible::DescriptionChanged) {
            windowAtAnnouncement = windowNow();
        }
    });

    // Pasted in one go so that there is one cycle and exactly one announcement; typed, each key
    // would give a result of its own.
    pasteOver(QString::fromUtf8(c.typed));

    ASSERT_TRUE(messages.empty());
    const QString sentence = QString::fromUtf8(c.sentence);
    // The same sentence is looked for in three places: the widget's property, the interface a
    // screen reader queries, and the events it was sent.
    EXPECT_EQ(form->EdChoix->accessibleDescription(), sentence);
    EXPECT_EQ(of(form->EdChoix)->text(QAccessible::Description), sentence);
    EXPECT_EQ(heard.descriptionsOf(form->EdChoix), std::vector<QString>{sentence});
    EXPECT_EQ(windowAtAnnouncement, windowNow());
}

// The bands spell the value: 4,7 is yellow 4, violet 7 and gold for x0,1, as 47 x 0,1 = 4,7. The
// unit is singular for 1 only. The input 91000000 comes twice: in E12 it lies halfway between
// 82000000 and 100000000 and goes to the upper one, while E24 has 91 itself and keeps it.
INSTANTIATE_TEST_SUITE_P(
    Accessibility, SpokenResults,
    ::testing::Values(
        SpokenCase{"Comma", "4,7", ',', false,
                   "Valeur normalisée 4,7 Ohms : jaune, violet, or ; multiplicateur x0,1"},
        SpokenCase{"Point", "4.7", '.', false,
                   "Valeur normalisée 4.7 Ohms : jaune, violet, or ; multiplicateur x0.1"},
        SpokenCase{"OneOhm", "1", ',', false,
                   "Valeur normalisée 1 Ohm : marron, noir, or ; multiplicateur x0,1"},
        SpokenCase{"E24RoundsUpToTwo", "1,95", ',', true,
                   "Valeur normalisée 2 Ohms : rouge, noir, or ; multiplicateur x0,1"},
        SpokenCase{"SpacesAndExponent", "  1e3 ", ',', false,
                   "Valeur normalisée 1000 Ohms : marron, noir, rouge ; multiplicateur x100"},
        SpokenCase{"E12Highest", "91000000", ',', false,
                   "Valeur normalisée 100000000 Ohms : marron, noir, violet ; multiplicateur "
                   "x10000000"},
        SpokenCase{"E24Large", "91000000", ',', true,
                   "Valeur normalisée 91000000 Ohms : blanc, marron, bleu ; multiplicateur "
                   "x1000000"}),
    [](const ::testing::TestParamInfo<SpokenCase>& info) { return info.param.name; });

const QString k470Spoken =
    QStringLiteral("Valeur normalisée 470 Ohms : jaune, violet, marron ; multiplicateur x10");

// The rejection test below builds on this: its first step expects an empty description while the
// message is up.
TEST_F(AccessibilityTest, NothingIsDescribedBeforeTheFirstCycle) {
    EXPECT_TRUE(form->EdChoix->accessibleDescription().isEmpty());
}

// Each keystroke is a cycle, and each new result is announced; a result equal to the one
// already described (Enter, or the other series where it has the same value) is not
// announced again.
TEST_F(AccessibilityTest, TypingAnnouncesEachNewResultOnce) {
    Announcements heard;
    typeOver("470");
    QTest::keyClick(form->EdChoix, Qt::Key_Return);
    QTest::mouseClick(form->RB2, Qt::LeftButton);
    form->EdChoix->end(false);
    QTest::keyClicks(form->EdChoix, "0");

    const std::vector<QString> expected = {
        QStringLiteral("Valeur normalisée 3,9 Ohms : orange, blanc, or ; multiplicateur x0,1"),
        QStringLiteral("Valeur normalisée 47 Ohms : jaune, violet, noir ; multiplicateur x1"),
        k470Spoken,
        QStringLiteral("Valeur normalisée 4700 Ohms : jaune, violet, rouge ; multiplicateur x100"),
    };
    EXPECT_EQ(heard.descriptionsOf(form->EdChoix), expected);
    // Windows' screen readers are told each new result as a notification, the same words;
    // elsewhere nothing more goes through the toolkit (on Linux the result is told once
    // more on the bus itself), or a reader would hear it twice.
#ifdef Q_OS_WIN
    EXPECT_EQ(heard.spokenBy(form->EdChoix), expected);
#else
    EXPECT_EQ(heard.spokenBy(form->EdChoix), std::vector<QString>{});
#endif
    EXPECT_TRUE(messages.empty());
}

// While the message is up the listener still has the last result; after the restore the
// box describes the restored value, and an unchanged description is not announced twice.
TEST_F(AccessibilityTest, ARejectionLeavesTheDescriptionOfTheRestoredValue) {
    struct Step {
        const char* pasted;
        const char* described;     // after the step
        std::size_t announcements; // during the step
    };
    // "abc" comes before any result was described, so the restored 6800 is news and is announced
    // once. The last two inputs bring back 470, which the box already describes, so they announce
    // nothing.
    const Step steps[] = {
        {"abc", "Valeur normalisée 6800 Ohms : bleu, gris, rouge ; multiplicateur x100", 1},
        {"470", "Valeur normalisée 470 Ohms : jaune, violet, marron ; multiplicateur x10", 1},
        {"", "Valeur normalisée 470 Ohms : jaune, violet, marron ; multiplicateur x10", 0},
        {"0,5", "Valeur normalisée 470 Ohms : jaune, violet, marron ; multiplicateur x10", 0},
    };
    QString describedBefore;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pasted);
        messages.clear();
        QString describedDuringMessage;
        SetMessageBoxHook([&](const MessageBoxRequest&) {
            describedDuringMessage = form->EdChoix->accessibleDescription();
        });
        // Created anew in each step, so the count below covers that step alone.
        Announcements heard;

        pasteOver(QString::fromUtf8(step.pasted));

        EXPECT_EQ(form->EdChoix->accessibleDescription(), QString::fromUtf8(step.described));
        EXPECT_EQ(heard.descriptionsOf(form->EdChoix).size(), step.announcements);
        // "470" is the one step that is accepted, so no message appears and nothing was captured
        // during it. For the empty string this reads the terminating zero, which is also not '4'.
        if (step.pasted[0] != '4') {
            EXPECT_EQ(describedDuringMessage, describedBefore);
        }
        describedBefore = form->EdChoix->accessibleDescription();
    }
}

// A text and the half-open range [start, end) it was taken from, as one value, so that a whole
// answer can be compared and printed at once.
struct TextAnswer {
    QString text;
    int start, end;
    bool operator==(const TextAnswer&) const = default;
};

void PrintTo(const TextAnswer& a, std::ostream* os) {
    *os << '"' << a.text.toStdString() << "\" [" << a.start << ", " << a.end << ")";
}

enum class Ask { Before, At, After };

// Turns the three query methods and their out parameters into one call with one result, so the
// checks below can treat all three alike.
TextAnswer ask(QAccessibleTextInterface* text, Ask kind, int offset,
               QAccessible::TextBoundaryType type) {
    TextAnswer a;
    switch (kind) {
    case Ask::Before:
        a.text = text->textBeforeOffset(offset, type, &a.start, &a.end);
        break;
    case Ask::At:
        a.text = text->textAtOffset(offset, type, &a.start, &a.end);
        break;
    case Ask::After:
        a.text = text->textAfterOffset(offset, type, &a.start, &a.end);
        break;
    }
    return a;
}

// A screen reader reads an edit box by asking for the character, word, sentence or line
// at, before or after an offset. Every such question gets a consistent answer at once,
// the end of the text included, where the toolkit's own answer never comes.
TEST_F(AccessibilityTest, EditBoxesAnswerEveryTextQueryAtEveryOffset) {
    const QAccessible::TextBoundaryType types[] = {
        QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
    const auto checkAll = [&](QLineEdit* box) {
        QAccessibleTextInterface* text = of(box)->textInterface();
        ASSERT_NE(text, nullptr);
        const QString all = box->text();
        const int length = static_cast<int>(all.size());
        ASSERT_EQ(text->characterCount(), length);
        for (QAccessible::TextBoundaryType type : types) {
            // Runs one step past each end of the valid offsets. From -2 to the length an offset
            // has a meaning; -3 and length + 1 must be refused with an empty text and -1, -1.
            for (int offset = -3; offset <= length + 1; ++offset) {
                SCOPED_TRACE(testing::Message()
                             << box->objectName().toStdString() << " \"" << all.toStdString()
                             << "\" boundary " << type << " offset " << offset);
                const TextAnswer at = ask(text, Ask::At, offset, type);
                const TextAnswer before = ask(text, Ask::Before, offset, type);
                const TextAnswer after = ask(text, Ask::After, offset, type);
                if (offset < -2 || offset > length) {
                    for (const TextAnswer& a : {at, before, after}) {
                        EXPECT_EQ(a, (TextAnswer{{}, -1, -1}));
                    }
                    continue;
                }
                // The range must lie inside the text before it is used to cut out the expected
                // piece.
                for (const TextAnswer& a : {at, before, after}) {
                    ASSERT_TRUE(0 <= a.start && a.start <= a.end && a.end <= length);
                    EXPECT_EQ(a.text, all.mid(a.start, a.end - a.start));
                }
                // The two special offsets: -1 stands for the end of the text, -2 for the caret.
                const int o = offset == -1 ? length : offset == -2 ? box->cursorPosition() : offset;
                // Relies on the order of Qt's enumeration: paragraph, line and no boundary come
                // after character, word and sentence. A box of one line is a single unit for those
                // three.
                const bool whole = type >= QAccessible::ParagraphBoundary;
                if (whole) {
                    EXPECT_EQ(at, (TextAnswer{all, 0, length}));
                } else if (o < length) {
                    EXPECT_TRUE(at.start <= o && o < at.end);
                } else if (type == QAccessible::CharBoundary) {
                    EXPECT_EQ(at, (TextAnswer{{}, length, length}));
                } else {
                    // At the end of the text a word or sentence query gives the last unit, where a
                    // character query gives nothing. This can hold only for a text that is not
                    // empty.
                    EXPECT_TRUE(at.start < length && at.end == length);
                }
                // The three answers must follow each other without overlap, and a neighbour that
                // is not empty must touch the middle one. In " 47 " at offset 2 the words are [0,
                // 1), [1, 3) and [3, 4). An empty neighbour may stand anywhere on its side.
                EXPECT_LE(before.end, at.start);
                EXPECT_GE(after.start, at.end);
                if (before.start < before.end) {
                    EXPECT_EQ(before.end, at.start) << "no gap before";
                }
                if (after.start < after.end) {
                    EXPECT_EQ(after.start, at.end) << "no gap after";
                }
            }
        }
    };
    checkAll(form->EdChoix);
    checkAll(form->EdValReel);
    // The spaces stay in the input box but not in the box of the standard value, so the second
    // round checks two different texts, one of them with several word units.
    pasteOver(" 47 ");
    ASSERT_EQ(form->EdValReel->text(), "47");
    checkAll(form->EdChoix);
    checkAll(form->EdValReel);

    QAccessibleTextInterface* typed = of(form->EdChoix)->textInterface();
    struct Case {
        Ask kind;
        int offset;
        QAccessible::TextBoundaryType type;
        TextAnswer expected;
    };
    // Exact answers for " 47 ", where the rules above leave room. A run of spaces counts as a word
    // unit of its own, so offset 4, the end, belongs to the last space.
    const Case cases[] = {
        {Ask::At, 2, QAccessible::WordBoundary, {"47", 1, 3}},
        {Ask::Before, 2, QAccessible::WordBoundary, {" ", 0, 1}},
        {Ask::After, 2, QAccessible::WordBoundary, {" ", 3, 4}},
        {Ask::At, 4, QAccessible::WordBoundary, {" ", 3, 4}},
        {Ask::Before, 4, QAccessible::CharBoundary, {" ", 3, 4}},
        {Ask::At, 1, QAccessible::CharBoundary, {"4", 1, 2}},
        {Ask::Before, 0, QAccessible::CharBoundary, {"", 0, 0}},
        {Ask::After, 4, QAccessible::LineBoundary, {"", 4, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ask(typed, c.kind, c.offset, c.type), c.expected)
            << static_cast<int>(c.kind) << " " << c.offset << " " << c.type;
    }
    pasteOver("6800");
    // Offset 4 is again the end of the text, but now the last unit is the number itself. The
    // interface fetched earlier is used on, so it must follow the new text.
    EXPECT_EQ(ask(typed, Ask::At, 4, QAccessible::WordBoundary), (TextAnswer{"6800", 0, 4}));
    EXPECT_EQ(ask(typed, Ask::At, 4, QAccessible::LineBoundary), (TextAnswer{"6800", 0, 4}));
}

// A screen reader shows where it reads (a magnifier follows it) and reads where the
// pointer is: each character's place leads back to that character.
TEST_F(AccessibilityTest, EachCharacterIsFoundWhereTheBoxSaysItIs) {
    pasteOver(" 4700 ");
    // Puts the caret inside the text: a place worked out from the caret and not from the index
    // would be wrong for the other characters.
    form->EdChoix->setCursorPosition(2);
    QAccessibleTextInterface* text = of(form->EdChoix)->textInterface();
    // Character places are in screen coordinates, so the box is brought there as well before the
    // two are compared.
    const QRect box(form->EdChoix->mapToGlobal(QPoint(0, 0)), form->EdChoix->size());
    for (int i = 0; i < text->characterCount(); ++i) {
        const QRect place = text->characterRect(i);
        EXPECT_TRUE(box.contains(place)) << i;
        EXPECT_EQ(text->offsetAtPoint(place.center()), i) << i;
        // Where the box itself lays the character out: just right of its left edge the
        // nearest cursor place is before it.
        const QPoint leftEdge = form->EdChoix->mapFromGlobal(place.topLeft()) + QPoint(1, 1);
        EXPECT_EQ(form->EdChoix->cursorPositionAt(leftEdge), i) << i;
    }
    // A point outside the box belongs to no character, and must not be taken for the nearest one.
    EXPECT_EQ(text->offsetAtPoint(box.bottomRight() + QPoint(5, 5)), -1);
}

// A screen reader can write into the input box as typing would, and the cycle follows;
// the box of the standard value takes nothing.
TEST_F(AccessibilityTest, OnlyTheInputBoxCanBeEditedThroughTheScreenReader) {
    QAccessibleEditableTextInterface* input = of(form->EdChoix)->editableTextInterface();
    ASSERT_NE(input, nullptr);
    // The range 0 to 4 covers the whole starting text, so nothing of it is left beside 470. Then a
    // 0 inserted at position 3 gives 4700, and deleting the range [3, 4) takes it away again. The
    // standard value must follow after each edit.
    input->replaceText(0, 4, QStringLiteral("470"));
    EXPECT_EQ(form->EdChoix->text(), "470");
    EXPECT_EQ(form->EdValReel->text(), "470");
    EXPECT_EQ(form->EdChoix->accessibleDescription(), k470Spoken);
    input->insertText(3, QStringLiteral("0"));
    EXPECT_EQ(form->EdValReel->text(), "4700");
    input->deleteText(3, 4);
    EXPECT_EQ(form->EdValReel->text(), "470");

    QAccessibleInterface* standard = of(form->EdValReel);
    EXPECT_EQ(standard->editableTextInterface(), nullptr);
    EXPECT_TRUE(standard->state().readOnly);
    // Setting the value through the generic interface is the other way in. Neither box may change,
    // and no message may appear.
    standard->setText(QAccessible::Value, QStringLiteral("1"));
    EXPECT_EQ(form->EdValReel->text(), "470");
    EXPECT_EQ(of(form->EdChoix)->text(QAccessible::Value), "470");
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace vavavad::test
