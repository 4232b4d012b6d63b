// The window's help and site buttons, and the help key: what they hand the desktop to start.
#include "formfixture.h"
#include "standins.h"

#include "platform/application.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

namespace vavavad::test {
namespace {

const QString kHelpFailed = QStringLiteral("Impossible de lancer InternetExplorer.");

// Every test runs with stand-ins for the programs the buttons start (standins.h): no real
// browser starts, and each test installs the stand-ins it wants.
class LaunchTest : public FormTest {
protected:
    // The current folder is noted before a test can change it. If the check of the temporary
    // folder fails, GoogleTest skips the test body but still calls TearDown, which copes with a
    // window that was not made.
    void SetUp() override {
        savedFolder = QDir::currentPath();
        ASSERT_TRUE(work.isValid());
        FormTest::SetUp();
    }

    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time QTemporaryDir removes it, and the next test starts from the original folder.
    void TearDown() override {
        FormTest::TearDown();
        QDir::setCurrent(savedFolder);
    }

    // Makes `folder` the working directory and opens a fresh window there, whose first
    // activation takes the folder as the help folder.
    void openIn(const QString& folder) {
        // The folder must change before open(), since the window takes it on activation.
        ASSERT_TRUE(QDir::setCurrent(folder)) << folder.toStdString();
        open(',');
        // HelpFolder holds the path as bytes in the file name encoding, hence encodeName before
        // the comparison.
        ASSERT_EQ(form->HelpFolder, QFile::encodeName(QDir::currentPath()));
    }

    QString folderOf(const QString& name) {
        // The folder has to exist before the next line, because canonicalFilePath gives an empty
        // string for a missing one. EXPECT is used since ASSERT cannot stand in a function that
        // returns a value.
        EXPECT_TRUE(QDir(work.path()).mkpath(name));
        // Canonical, so that a symbolic link in the temporary path cannot make the expected text
        // differ from the current folder as the system reports it.
        return QFileInfo(work.filePath(name)).canonicalFilePath();
    }

    StandInPrograms programs;
    QTemporaryDir work;

private:
    QString savedFolder;
};

// Everything under `root`, to see that no name in a path was run as a command.
QSet<QString> entriesUnder(const QString& root) {
    QSet<QString> entries;
    // Hidden and System bring in dot files and special files too, so a stray entry of such a kind
    // would also show up in the comparison.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        entries.insert(it.next());
    }
    return entries;
}

// Both programs are installed, so this also checks that iexplore.exe is preferred and xdg-open
// left alone. The redirections in the third name would create files called pwned, pwned2 and
// pwned3 if a shell ran them; the listings taken before and after would then differ.
TEST_F(LaunchTest, HelpHandsTheBrowserThePathAsOneUntouchedArgument) {
    programs.install(QStringLiteral("iexplore.exe"));
    programs.install(QStringLiteral("xdg-open"));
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
    // The page name is joined to the folder with a slash of its own, so the root folder gives two
    // slashes, and the argument is expected to keep them.
    cases.push_back({QStringLiteral("/"), QStringLiteral("//Vavavad.html")});
    // Made before the listing below, or the folder itself would count as a new entry. It lies
    // under the work folder so that a file created there by the second click would be noticed too.
    const QString elsewhere = folderOf(QStringLiteral("ailleurs"));
    const QSet<QString> before = entriesUnder(work.path());

    // Calls pile up over the whole test. Each case adds two: the first reads calls 0 and 1, the
    // second calls 2 and 3, and so on.
    qsizetype launched = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        openIn(c.folder);
        QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
        // The folder is the one of the activation, not the one of the click.
        ASSERT_TRUE(QDir::setCurrent(elsewhere));
        QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);

        const QList<QStringList> calls =
            programs.callsOf(QStringLiteral("iexplore.exe"), launched + 2);
        ASSERT_EQ(calls.size(), launched + 2);
        // A list of exactly one element: a path split at its spaces would give several.
        EXPECT_EQ(calls[launched], QStringList{c.expected});
        EXPECT_EQ(calls[launched + 1], QStringList{c.expected});
        launched = calls.size();
        EXPECT_TRUE(messages.empty());
    }
    // Checked after the last click, with some delay, so that a late start is caught as well.
    EXPECT_TRUE(programs.callsAfterAWhile(QStringLiteral("xdg-open")).isEmpty());
    EXPECT_EQ(entriesUnder(work.path()), before);
}

TEST_F(LaunchTest, HelpWithoutAnyBrowserSaysSoAtEachClickAndLeavesTheWindowAlone) {
    typeOver(QStringLiteral("470"));
    form->move(120, 90);
    // Cleared after the typing, whose own cycles would otherwise be counted below.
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
TEST_F(LaunchTest, HelpWithoutIexploreOpensTheFileAddressInTheDesktopBrowser) {
    programs.install(QStringLiteral("xdg-open"));
    // In an address, "#" starts a fragment and "%" an escape. Left as they are, the path would end
    // at "notes d'aide " and the rest would be lost, so the test needs both characters in the
    // name.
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

        const QList<QStringList> calls = programs.callsOf(QStringLiteral("xdg-open"), launched + 1);
        ASSERT_EQ(calls.size(), launched + 1);
        ASSERT_EQ(calls[launched].size(), 1);
        // StrictMode reports a badly escaped address as invalid, where the tolerant default would
        // repair it and hide the mistake.
        const QUrl address(calls[launched][0], QUrl::StrictMode);
        EXPECT_TRUE(address.isValid()) << address.errorString().toStdString();
        EXPECT_TRUE(address.isLocalFile());
        // Matters for the root folder: "file:" put straight before "//Vavavad.html" would turn the
        // page name into a host.
        EXPECT_TRUE(address.host().isEmpty());
        // Decoding the address must give back the exact path, here with a single slash for the
        // root, unlike the plain argument given to iexplore.exe.
        EXPECT_EQ(address.toLocalFile(), c.page);
        launched = calls.size();
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(LaunchTest, SiteOpensTheConfiguredAddressInTheDesktopBrowser) {
    programs.install(QStringLiteral("xdg-open"));
    // Installed only to show that the site button does not use it, although the help button would.
    programs.install(QStringLiteral("iexplore.exe"));

    QTest::mouseClick(form->BSit, Qt::LeftButton);

    const QList<QStringList> calls = programs.callsOf(QStringLiteral("xdg-open"), 1);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0], QStringList{QStringLiteral(VAVAVAD_SITE_ADDRESS)});
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(programs.callsAfterAWhile(QStringLiteral("iexplore.exe")).isEmpty());
}

// Nothing is installed, so the launch fails; unlike the help button, this one must stay silent.
TEST_F(LaunchTest, FailedSiteLaunchShowsNothing) {
    const QPoint where = form->pos();
    CycleStats = {};

    QTest::mouseClick(form->BSit, Qt::LeftButton);

    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form->pos(), where);
    EXPECT_EQ(CycleStats.Started, 0);
}

// The desktop's help key does what the help button does, wherever the focus is; it is no
// character, so the input box never sees it and no cycle runs.
TEST_F(LaunchTest, HelpKeyOpensTheHelpPageWithoutACycle) {
    programs.install(QStringLiteral("iexplore.exe"));
    const QString page = QString::fromLocal8Bit(form->HelpFolder) + QStringLiteral("/Vavavad.html");
    int seen = 0;
    // Counts the characters that the input box reports; F1 must not be among them.
    QObject::connect(form->EdChoix, &TEdit::keyPress, [&](QChar&) { ++seen; });
    const QString memo = form->Memo1->toPlainText();
    CycleStats = {};
    // An input box, a text area and a radio button handle keys differently, so the help key is
    // tried from each.
    QWidget* const focused[] = {form->EdChoix, form->Memo1, form->RB1};
    qsizetype launched = 0;
    for (QWidget* widget : focused) {
        SCOPED_TRACE(widget->objectName().toStdString());
        widget->setFocus();
        ASSERT_TRUE(widget->hasFocus());

        QTest::keyClick(widget, Qt::Key_F1);

        const QList<QStringList> calls =
            programs.callsOf(QStringLiteral("iexplore.exe"), launched + 1);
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

TEST_F(LaunchTest, ThePressActionOfTheHelpButtonOpensTheHelpPage) {
    programs.install(QStringLiteral("iexplore.exe"));
    // Goes through the accessibility interface, as assistive tools do, without a mouse event. The
    // pointers are used unchecked: the button has to provide an accessible interface that supports
    // actions, or the test crashes here.
    QAccessible::queryAccessibleInterface(form->SpeedButton1)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    const QList<QStringList> calls = programs.callsOf(QStringLiteral("iexplore.exe"), 1);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0], QStringList{QString::fromLocal8Bit(form->HelpFolder) +
                                    QStringLiteral("/Vavavad.html")});
}

} // namespace
} // namespace vavavad::test
