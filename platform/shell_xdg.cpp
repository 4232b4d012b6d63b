#include "shell.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace vavavad {

namespace {

constexpr std::intptr_t kShellOk = 42;
constexpr std::intptr_t kFileNotFound = 2;

bool startDetached(const QString& program, const QStringList& arguments, const char* directory) {
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) {
        return false;
    }
    return QProcess::startDetached(
        found, arguments, directory != nullptr ? QString::fromLocal8Bit(directory) : QString());
}

bool openWithBrowser(const QString& address, const char* directory) {
    return startDetached(QStringLiteral("xdg-open"), {address}, directory);
}

// The file address of a local path, percent-encoded so that the browser gets a valid
// address whatever the folder names hold (spaces, '#', '%', accents). A path that starts
// with several slashes, as the help page in the root folder ("//Vavavad.html") does, is
// the same file with one: left as it is, its first part would be read as a host name.
QString fileAddress(QString path) {
    while (path.startsWith(QLatin1String("//"))) {
        path.remove(0, 1);
    }
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

bool isWebAddress(const QString& file) {
    const QUrl url(file, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() && url.scheme().size() > 1 &&
           file.contains(QLatin1Char(':'));
}

} // namespace

std::intptr_t ShellExecuteA(QWidget*, const char*, const char* file, const char* parameters,
                            const char* directory, int) {
    if (file == nullptr || *file == '\0') {
        return kFileNotFound;
    }
    const QString target = QString::fromLocal8Bit(file);
    const QString argument = parameters != nullptr ? QString::fromLocal8Bit(parameters) : QString();
    if (directory != nullptr && *directory == '\0') {
        directory = nullptr;
    }

    if (isWebAddress(target)) {
        return openWithBrowser(target, directory) ? kShellOk : kFileNotFound;
    }
    QStringList arguments;
    if (!argument.isEmpty()) {
        arguments << argument;
    }
    if (startDetached(target, arguments, directory)) {
        return kShellOk;
    }
    if (target.compare(QLatin1String("iexplore.exe"), Qt::CaseInsensitive) == 0) {
        const QString address = argument.isEmpty() ? QString() : fileAddress(argument);
        if (!address.isEmpty() && openWithBrowser(address, directory)) {
            return kShellOk;
        }
    }
    return kFileNotFound;
}

} // namespace vavavad
