// The shell's launcher the freedesktop way (shell_xdg.cpp): a program found on PATH gets its
// parameters as one untouched argument, never through a command shell; web addresses go to
// xdg-open; iexplore.exe, where there is none, stands for the desktop's browser.
#include "standins.h"

#include "platform/shell.h"

#include <QDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace vavavad::test {
namespace {

class ShellTest : public ::testing::Test {
protected:
    std::intptr_t launch(const char* file, const char* parameters, const char* directory = "") {
        return ShellExecuteA(nullptr, "open", file, parameters, directory, SW_SHOWNORMAL);
    }

    StandInPrograms programs;
};

TEST_F(ShellTest, ProgramGetsTheParametersAsOneUntouchedArgument) {
    programs.install(QStringLiteral("viewer"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Texts that a command shell would split, unquote, expand or run (in the folder given).
    const char* const parameters[] = {
        "plain",         "notes d'aide", "a \"b\" c", "x|y&z $(>pwned) `>pwned2` ;>pwned3; #",
        "Aide \\ été *",
    };
    qsizetype launched = 0;
    for (const char* p : parameters) {
        SCOPED_TRACE(p);
        EXPECT_GT(launch("viewer", p, folder.path().toLocal8Bit().constData()), 32);
        const QList<QStringList> calls = programs.callsOf(QStringLiteral("viewer"), launched + 1);
        ASSERT_EQ(calls.size(), launched + 1);
        EXPECT_EQ(calls.back(), QStringList{QString::fromUtf8(p)});
        launched = calls.size();
    }
    // No parameters: no argument at all, rather than an empty one.
    EXPECT_GT(launch("viewer", ""), 32);
    const QList<QStringList> calls = programs.callsOf(QStringLiteral("viewer"), launched + 1);
    ASSERT_EQ(calls.size(), launched + 1);
    EXPECT_EQ(calls.back(), QStringList{});
    EXPECT_TRUE(
        QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(ShellTest, WebAddressGoesToTheDesktopBrowserAsItIs) {
    programs.install(QStringLiteral("xdg-open"));
    const char* const address = "https://vavavad.example/aide?page=1&x=%20#haut";
    EXPECT_GT(launch(address, ""), 32);
    const QList<QStringList> calls = programs.callsOf(QStringLiteral("xdg-open"), 1);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0], QStringList{QString::fromUtf8(address)});
}

// Without a program of that name, iexplore.exe is the desktop's browser, handed the page as
// a valid file address whatever the path holds; a path that starts with several slashes
// (the help page in the root folder) is the same file with one.
TEST_F(ShellTest, IexploreWhereThereIsNoneOpensTheFileAddress) {
    programs.install(QStringLiteral("xdg-open"));
    struct Case {
        const char* path;
        QString file;
    };
    const Case cases[] = {
        {"/tmp/notes d'aide #1 100% $(x)/Vavavad.html",
         QStringLiteral("/tmp/notes d'aide #1 100% $(x)/Vavavad.html")},
        {"/tmp/été/Vavavad.html", QStringLiteral("/tmp/été/Vavavad.html")},
        {"//Vavavad.html", QStringLiteral("/Vavavad.html")},
    };
    qsizetype launched = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_GT(launch("iexplore.exe", c.path), 32);
        const QList<QStringList> calls = programs.callsOf(QStringLiteral("xdg-open"), launched + 1);
        ASSERT_EQ(calls.size(), launched + 1);
        ASSERT_EQ(calls.back().size(), 1);
        const QUrl address(calls.back()[0], QUrl::StrictMode);
        EXPECT_TRUE(address.isValid()) << address.errorString().toStdString();
        EXPECT_TRUE(address.isLocalFile());
        EXPECT_TRUE(address.host().isEmpty());
        EXPECT_EQ(address.toLocalFile(), c.file);
        launched = calls.size();
    }
}

TEST_F(ShellTest, NothingStartedIsAFailure) {
    struct Case {
        const char* what;
        const char* file;
        const char* parameters;
    };
    const Case cases[] = {
        {"no file", "", "x"},
        {"a program that is not on PATH", "viewer", "x"},
        {"a web address without a browser", "https://vavavad.example/", ""},
        {"iexplore.exe without any browser", "iexplore.exe", "/tmp/Vavavad.html"},
    };
    for (const Case& c : cases) {
        EXPECT_LE(launch(c.file, c.parameters), 32) << c.what;
    }
    // iexplore.exe with no page to open, where the desktop's browser stands in for it.
    programs.install(QStringLiteral("xdg-open"));
    EXPECT_LE(launch("iexplore.exe", ""), 32);
    EXPECT_TRUE(programs.callsAfterAWhile(QStringLiteral("xdg-open")).isEmpty());
}

} // namespace
} // namespace vavavad::test
