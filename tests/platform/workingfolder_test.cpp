// The working folder as the platform writes paths: the window builds the help page's path
// on it.
#include "platform/workingfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vavavad::test {
namespace {

// Makes `folder` the working folder for as long as it lives.
class InFolder {
public:
    explicit InFolder(const QString& folder) : m_saved(QDir::currentPath()) {
        EXPECT_TRUE(QDir::setCurrent(folder)) << folder.toStdString();
    }
    ~InFolder() { QDir::setCurrent(m_saved); }

private:
    QString m_saved;
};

TEST(WorkingFolder, IsWrittenWithThePlatformsSeparatorAndNoTrailingOne) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    ASSERT_TRUE(QDir(work.path()).mkpath(QStringLiteral("notes d'aide/été")));
    const QString folder =
        QFileInfo(work.filePath(QStringLiteral("notes d'aide/été"))).canonicalFilePath();
#ifdef Q_OS_WIN
    const QString root = QDir::rootPath().left(2) + u'\\'; // the drive's root: "C:\"
    QString expected = folder;
    expected.replace(u'/', u'\\');
#else
    const QString root = QStringLiteral("/");
    const QString expected = folder;
#endif
    {
        InFolder in(folder);
        EXPECT_EQ(GetCurrentDir(), expected);
    }
    InFolder in(QDir::rootPath());
    EXPECT_EQ(GetCurrentDir(), root);
}

} // namespace
} // namespace vavavad::test
