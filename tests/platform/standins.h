#pragma once

// Stand-ins for the programs that the shell's launcher starts (shell_test.cpp, and the
// window's buttons in tests/ui/launch_test.cpp): while one of these lives, PATH names one
// empty folder of its own, so that no real browser can start, and a test puts into it the
// stand-ins it wants. A stand-in writes each call's arguments, one a line, between two
// marker lines, into a log beside it.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace vavavad::test {

class StandInPrograms {
public:
    StandInPrograms() : m_savedPath(qgetenv("PATH")) {
        EXPECT_TRUE(m_bin.isValid());
        qputenv("PATH", QFile::encodeName(m_bin.path()));
    }
    ~StandInPrograms() { qputenv("PATH", m_savedPath); }
    StandInPrograms(const StandInPrograms&) = delete;
    StandInPrograms& operator=(const StandInPrograms&) = delete;

    void install(const QString& name) {
        QFile script(m_bin.filePath(name));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Only shell built-ins: PATH holds nothing else for the script to find.
        script.write("#!/bin/sh\nprintf '%s\\n' '<<<' \"$@\" '>>>' >> '" +
                     QFile::encodeName(logOf(name)) + "'\n");
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // The calls a stand-in has logged, each as its list of arguments, once `count` calls
    // are complete or a few seconds have passed: the programs run detached.
    QList<QStringList> callsOf(const QString& name, qsizetype count) const {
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
    QList<QStringList> callsAfterAWhile(const QString& name) const {
        QTest::qWait(300);
        return readLog(name);
    }

private:
    QString logOf(const QString& name) const {
        return m_bin.filePath(name + QStringLiteral(".log"));
    }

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

    QByteArray m_savedPath;
    QTemporaryDir m_bin;
};

} // namespace vavavad::test
