#pragma once

// A drag with the mouse, for the tests of the window move (windowmove_test.cpp, and the
// window's own in tests/ui/drag_test.cpp).
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace vavavad::test {

// Presses with `button` at the point `at` of `widget`'s window, drags by `travel` in two
// steps and releases, the way a hand does: the mouse positions are screen positions, which
// stay put while the window moves under the mouse.
inline void drag(QWidget* widget, QPoint at, Qt::MouseButton button, QPoint travel) {
    QWindow* window = widget->windowHandle();
    const QPoint start = window->mapToGlobal(at);
    QTest::mousePress(window, button, {}, at);
    for (const QPoint step : {QPoint(travel.x() / 3, travel.y() / 3), travel}) {
        QTest::mouseMove(window, window->mapFromGlobal(start + step));
    }
    QTest::mouseRelease(window, button, {}, window->mapFromGlobal(start + travel));
}

} // namespace vavavad::test
