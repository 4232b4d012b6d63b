#pragma once

// How GoogleTest prints Qt's values in a failure message, for the platform's and the
// window's tests alike: one definition each, as a program may hold only one.
#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << '(' << p.x() << ", " << p.y() << ')';
}
inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << s.width() << 'x' << s.height();
}
inline void PrintTo(const QColor& c, std::ostream* os) {
    if (c.isValid()) {
        *os << "rgb(" << c.red() << ", " << c.green() << ", " << c.blue() << ')';
    } else {
        *os << "none";
    }
}
QT_END_NAMESPACE
