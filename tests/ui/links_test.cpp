#include "formfixture.h"

#include "platform/application.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <functional>

namespace vavavad::test {
namespace {

const QString kHelpFailed = QStringLiteral("Impossible de lancer InternetExplorer.");

// Every test runs with PATH naming one empty folder of its own, so that no real browser
// can start; a test puts into it the stand-in programs it wants. A stand-in writes each
// call's arguments, one a line, between two marker lines, into a log beside it.
class LinksTest : public FormTest {
protected:
    void SetUp() override {
        savedPath = qgetenv("PATH");
        savedFolder = QDir::currentPath();
        ASSERT_TRUE(bin.isValid() && work.isValid());
        qputenv("PATH", QFile::encodeName(bin.path()));
        FormTest::SetUp();
    }

    void TearDown() override {
        FormTest::TearDown();
        QDir::setCurrent(savedFolder);
        qputenv("PATH", savedPath);
    }

    void installProgram(const QString& name) {
        QFile script(bin.filePath(name));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Only shell built-ins: PATH holds nothing else for the script to find.
        script.write("#!/bin/sh\nprintf '%s\\n' '<<<' \"$@\" '>>>' >> '" +
                     QFile::encodeName(logOf(name)) + "'\n");
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // The calls a stand-in has logged, each as its list of arguments, once `count` calls
    // are complete or a few seconds have passed: the programs run detached.
    QList<QStringList> callsOf(const QString& name, qsizetype count) {
        QList<QStringList> calls;
        for (int waited = 0; waited <= 5000; waited += 20) {
            calls = readLog(name);
            if (calls.size() >= count) {
                break;
            }
            QTest::qWait(20);
        }
        return calls;
    }

    // For checks that something did not start: gives a wrongly started program the time
    // to show up in its log.
    QList<QStringList> callsAfterAWhile(const QString& name) {
        QTest::qWait(300);
        return readLog(name);
    }

    // Makes `folder` the working directory and opens a fresh window there, whose first
    // activation takes the folder as the help folder.
    void openIn(const QString& folder) {
        ASSERT_TRUE(QDir::setCurrent(folder)) << folder.toStdString();
        open(',');
        ASSERT_EQ(form->HelpFolder, QFile::encodeName(QDir::currentPath()));
    }

    QString folderOf(const QString& name) {
        EXPECT_TRUE(QDir(work.path()).mkpath(name));
        return QFileInfo(work.filePath(name)).canonicalFilePath();
    }

    QTemporaryDir bin;
    QTemporaryDir work;

private:
    QString logOf(const QString& name) const { return bin.filePath(name + QStringLiteral(".log")); }

    QList<QStringList> readLog(const QString& name) const {
        QFile log(logOf(name));
        QList<QStringList> calls;
        if (!log.open(QIODevice::ReadOnly)) {
            return calls;
        }
        QStringList current;
        bool inCall = false;
        for (const QString& line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'))) {
            if (!inCall && line == QLatin1String("<<<")) {
                inCall = true;
                current.clear();
            } else if (inCall && line == QLatin1String(">>>")) {
                inCall = false;
                calls.append(current);
            } else if (inCall) {
                current.append(line);
            }
        }
        return calls;
    }

    QByteArray savedPath;
    QString savedFolder;
};

// Everything under `root`, to see that no name in a path was run as a command.
QSet<QString> entriesUnder(const QString& root) {
    QSet<QString> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        entries.insert(it.next());
    }
    return entries;
}

TEST_F(LinksTest, HelpHandsTheBrowserThePathAsOneUntouchedArgument) {
    installProgram(QStringLiteral("iexplore.exe"));
    installProgram(QStringLiteral("xdg-open"));
    // Names that a command shell would split, unquote, expand or run.
    const QString names[] = {
        QStringLiteral("notes d'aide"),
        QStringLiteral("a \"b\" c"),
        QStringLiteral("x|y&z $(>pwned) `>pwned2` ;>pwned3; #"),
        QStringLiteral("Aide \\ été *"),
    };
    struct Case {
        QString folder, expected;
    };
    std::vector<Case> cases;
    for (const QString& name : names) {
        const QString folder = folderOf(name);
        cases.push_back({folder, folder + QStringLiteral("/Vavavad.html")});
    }
    cases.push_back({QStringLiteral("/"), QStringLiteral("//Vavavad.html")});
    const QString elsewhere = folderOf(QStringLiteral("ailleurs"));
    const QSet<QString> before = entriesUnder(work.path());

    qsizetype launched = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        openIn(c.folder);
        QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
        // The folder is the one of the activation, not the one of the click.
        ASSERT_TRUE(QDir::setCurrent(elsewhere));
        QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);

        const QList<QStringList> calls = callsOf(QStringLiteral("iexplore.exe"), launched + 2);
        ASSERT_EQ(calls.size(), launched + 2);
        EXPECT_EQ(calls[launched], QStringList{c.expected});
        EXPECT_EQ(calls[launched + 1], QStringList{c.expected});
        launched = calls.size();
        EXPECT_TRUE(messages.empty());
    }
    EXPECT_TRUE(callsAfterAWhile(QStringLiteral("xdg-open")).isEmpty());
    EXPECT_EQ(entriesUnder(work.path()), before);
}

TEST_F(LinksTest, HelpWithoutAnyBrowserSaysSoAtEachClickAndLeavesTheWindowAlone) {
    typeOver(QStringLiteral("470"));
    form->move(120, 90);
    CycleStats = {};
    const QString typed = form->EdChoix->text();
    const QString value = form->EdValReel->text();

    QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);

    ASSERT_EQ(messages.size(), 2u);
    for (const ShownMessage& shown : messages) {
        EXPECT_EQ(shown.text, kHelpFailed);
        EXPECT_EQ(shown.caption, Application::instance()->Title());
    }
    EXPECT_EQ(form->EdChoix->text(), typed);
    EXPECT_EQ(form->EdValReel->text(), value);
    EXPECT_EQ(CycleStats.Started, 0);
    EXPECT_EQ(form->pos(), QPoint(120, 90));
    EXPECT_TRUE(form->isVisible());
}

// Without a program named iexplore.exe the desktop's browser opens the page by its file
// address.
TEST_F(LinksTest, HelpWithoutIexploreOpensTheFileAddressInTheDesktopBrowser) {
    installProgram(QStringLiteral("xdg-open"));
    const QString odd = folderOf(QStringLiteral("notes d'aide #1 100% $(x)"));
    struct Case {
        QString folder, page;
    };
    const Case cases[] = {
        {odd, odd + QStringLiteral("/Vavavad.html")},
        {QStringLiteral("/"), QStringLiteral("/Vavavad.html")},
    };
    qsizetype launched = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        openIn(c.folder);
        QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);

        const QList<QStringList> calls = callsOf(QStringLiteral("xdg-open"), launched + 1);
        ASSERT_EQ(calls.size(), launched + 1);
        ASSERT_EQ(calls[launched].size(), 1);
        const QUrl address(calls[launched][0], QUrl::StrictMode);
        EXPECT_TRUE(address.isValid()) << address.errorString().toStdString();
        EXPECT_TRUE(address.isLocalFile());
        EXPECT_TRUE(address.host().isEmpty());
        EXPECT_EQ(address.toLocalFile(), c.page);
        launched = calls.size();
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(LinksTest, SiteOpensTheConfiguredAddressInTheDesktopBrowser) {
    installProgram(QStringLiteral("xdg-open"));
    installProgram(QStringLiteral("iexplore.exe"));

    QTest::mouseClick(form->BSit, Qt::LeftButton);

    const QList<QStringList> calls = callsOf(QStringLiteral("xdg-open"), 1);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0], QStringList{QStringLiteral(VAVAVAD_SITE_ADDRESS)});
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(callsAfterAWhile(QStringLiteral("iexplore.exe")).isEmpty());
}

TEST_F(LinksTest, FailedSiteLaunchShowsNothing) {
    const QPoint where = form->pos();
    CycleStats = {};

    QTest::mouseClick(form->BSit, Qt::LeftButton);

    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form->pos(), where);
    EXPECT_EQ(CycleStats.Started, 0);
}

// Presses with `button` at the window point `at`, drags by `travel` in two steps and
// releases, the way a hand does: the mouse positions are screen positions, which stay put
// while the window moves under the mouse.
void drag(QWidget* form, QPoint at, Qt::MouseButton button, QPoint travel) {
    QWindow* window = form->windowHandle();
    const QPoint start = window->mapToGlobal(at);
    QTest::mousePress(window, button, {}, at);
    for (const QPoint step : {QPoint(travel.x() / 3, travel.y() / 3), travel}) {
        QTest::mouseMove(window, window->mapFromGlobal(start + step));
    }
    QTest::mouseRelease(window, button, {}, window->mapFromGlobal(start + travel));
}

struct Button {
    Qt::MouseButton button;
    const char* name;
};
const Button kButtons[] = {
    {Qt::LeftButton, "left"}, {Qt::RightButton, "right"}, {Qt::MiddleButton, "middle"}};

TEST_F(LinksTest, DraggingTheBackgroundOrTheBannerWithAnyButtonMovesTheWindow) {
    struct Case {
        const char* what;
        QPoint at;
        QWidget* hit; // what lies under that point: nothing but the window, or the banner
        QPoint travel;
    };
    const QPoint down(30, 20);
    const Case cases[] = {
        {"top strip", {100, 40}, nullptr, down},
        {"left margin", {4, 300}, nullptr, down},
        {"right margin", {831, 300}, nullptr, -down},
        {"bottom margin", {400, 666}, nullptr, -down},
        {"banner middle", {380, 40}, form->Image3, down},
        {"banner corner", {535, 77}, form->Image3, -down},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(form->childAt(c.at), c.hit) << c.what;
        for (const Button& b : kButtons) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << b.name << " button");
            form->move(150, 100);

            drag(form.get(), c.at, b.button, c.travel);

            EXPECT_EQ(form->pos(), QPoint(150, 100) + c.travel);
            // Once the button is up the window stays where it was put.
            QTest::mouseMove(form->windowHandle(), QPoint(400, 300));
            EXPECT_EQ(form->pos(), QPoint(150, 100) + c.travel);
        }
    }
    EXPECT_TRUE(messages.empty());
}

// Presses with the left button on the panel's content are checked with the layout; here
// the other buttons, and the controls of the top strip.
TEST_F(LinksTest, DraggingThePanelOrTheControlsOnTopLeavesTheWindowInPlace) {
    const auto centreOf = [this](QWidget* w) { return w->mapTo(form.get(), w->rect().center()); };
    struct Case {
        const char* what;
        QPoint at;
        QWidget* hit;
        // Left presses on the panel's content are checked with the layout, and a left
        // click on the close picture would end the program.
        bool withLeft;
    };
    const Case cases[] = {
        {"panel", QPoint(15, 385), form->Panel1, false},
        {"label", centreOf(form->Label3), form->Label3, false},
        {"close picture", centreOf(form->Image4), form->Image4, false},
        {"site button", centreOf(form->BSit), form->BSit, true},
        {"help button", centreOf(form->SpeedButton1), form->SpeedButton1, true},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(form->childAt(c.at), c.hit) << c.what;
        for (const Button& b : kButtons) {
            if (b.button == Qt::LeftButton && !c.withLeft) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << c.what << ", " << b.name << " button");
            form->move(150, 100);

            drag(form.get(), c.at, b.button, QPoint(30, 20));

            EXPECT_EQ(form->pos(), QPoint(150, 100));
        }
    }
    EXPECT_TRUE(messages.empty());
}

// Runs the application's own message loop, with `during` posted into it, and gives the
// loop's exit code, or 1 if the loop still runs after five seconds. It must be the
// application's loop: the end of the application leaves every later loop of the thread
// returning at once, until the application's own loop has run and cleared that.
int runLoop(const std::function<void()>& during) {
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safety.start(5000);
    QTimer::singleShot(0, during);
    return Application::instance()->exec();
}

TEST_F(LinksTest, ClosePictureEndsTheLoopWithCodeZeroOnceTheClickIsHandled) {
    typeOver(QStringLiteral("12"));
    bool loopStillRunningAfterClick = false;
    const int code = runLoop([&] {
        // The click is handled inside a loop that can be asked whether it still runs: the
        // end is only posted, so right after the click it must.
        QEventLoop handling;
        QTimer::singleShot(0, &handling, [&] {
            QTest::mouseClick(form->Image4, Qt::LeftButton);
            loopStillRunningAfterClick = handling.isRunning();
        });
        handling.exec();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(loopStillRunningAfterClick);
    EXPECT_TRUE(messages.empty());
}

TEST_F(LinksTest, ClosePictureIgnoresOtherButtons) {
    const int code = runLoop([&] {
        QTest::mouseClick(form->Image4, Qt::RightButton);
        QTest::mouseClick(form->Image4, Qt::MiddleButton);
        QTimer::singleShot(300, [] { QCoreApplication::exit(7); });
    });
    EXPECT_EQ(code, 7);
}

// The desktop's help key does what the help button does, wherever the focus is; it is no
// character, so the input box never sees it and no cycle runs.
TEST_F(LinksTest, HelpKeyOpensTheHelpPageWithoutACycle) {
    installProgram(QStringLiteral("iexplore.exe"));
    const QString page = QString::fromLocal8Bit(form->HelpFolder) + QStringLiteral("/Vavavad.html");
    int seen = 0;
    QObject::connect(form->EdChoix, &TEdit::keyPress, [&](QChar&) { ++seen; });
    const QString memo = form->Memo1->toPlainText();
    CycleStats = {};
    QWidget* const focused[] = {form->EdChoix, form->Memo1, form->RB1};
    qsizetype launched = 0;
    for (QWidget* widget : focused) {
        SCOPED_TRACE(widget->objectName().toStdString());
        widget->setFocus();
        ASSERT_TRUE(widget->hasFocus());

        QTest::keyClick(widget, Qt::Key_F1);

        const QList<QStringList> calls = callsOf(QStringLiteral("iexplore.exe"), launched + 1);
        ASSERT_EQ(calls.size(), launched + 1);
        EXPECT_EQ(calls.back(), QStringList{page});
        launched = calls.size();
    }
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(CycleStats.Started, 0);
    EXPECT_EQ(form->EdChoix->text(), "6800");
    EXPECT_EQ(form->Memo1->toPlainText(), memo);
    EXPECT_TRUE(messages.empty());
}

// The desktop's quit key, and a screen reader's press on the close picture, end the
// program as the close picture's click does.
TEST_F(LinksTest, QuitKeyAndThePressActionEndTheLoopWithCodeZero) {
    int seen = 0;
    const std::function<void()> ways[] = {
        [&] { QTest::keyClick(form->EdChoix, Qt::Key_Q, Qt::ControlModifier); },
        [&] { QTest::keyClick(form->Memo1, Qt::Key_Q, Qt::ControlModifier); },
        [&] {
            QAccessible::queryAccessibleInterface(form->Image4)
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
        },
    };
    for (const std::function<void()>& way : ways) {
        open(',');
        form->EdChoix->setFocus();
        QObject::connect(form->EdChoix, &TEdit::keyPress, [&](QChar&) { ++seen; });
        CycleStats = {};
        const int code = runLoop(way);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(CycleStats.Started, 0);
        EXPECT_EQ(form->EdChoix->text(), "6800");
    }
    EXPECT_EQ(seen, 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(LinksTest, ThePressActionOfTheHelpButtonOpensTheHelpPage) {
    installProgram(QStringLiteral("iexplore.exe"));
    QAccessible::queryAccessibleInterface(form->SpeedButton1)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    const QList<QStringList> calls = callsOf(QStringLiteral("iexplore.exe"), 1);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0], QStringList{QString::fromLocal8Bit(form->HelpFolder) +
                                    QStringLiteral("/Vavavad.html")});
}

} // namespace
} // namespace vavavad::test
