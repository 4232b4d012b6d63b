#include "windowmove.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace vavavad {

namespace {

// Where the latest press happened: on the screen, and in the window that took it. Both come
// straight from the window system's event, so the window's place on the screen follows
// from them even when Qt's own record of that place is stale.
struct Press {
    QPointF global;
    QPointF inWindow;
    QPoint windowOrigin() const { return (global - inWindow).toPoint(); }
};

Press& lastPress() {
    static Press press;
    return press;
}

// Moves a window by the mouse's travel until its buttons are released: the fallback where
// the window system does not move windows for us.
class DragMover : public QObject {
public:
    explicit DragMover(QWidget* window) : QObject(window), m_window(window) {
        // A move places the window by its frame, which starts where Qt's record says it
        // starts relative to the inside; the inside is where the press says it is.
        m_startWindow = lastPress().windowOrigin() + (window->pos() - window->geometry().topLeft());
        m_startMouse = lastPress().global;
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() == Qt::NoButton) {
                finish();
                return false;
            }
            const QPointF travel = mouse->globalPosition() - m_startMouse;
            if (m_window) {
                m_window->move(m_startWindow + travel.toPoint());
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
                finish();
            }
            return false;
        default:
            return false;
        }
    }

private:
    void finish() {
        qApp->removeEventFilter(this);
        deleteLater();
    }

    QPointer<QWidget> m_window;
    QPoint m_startWindow;
    QPointF m_startMouse;
};

// Remembers where the latest press happened, for the drag fallback.
class PressTracker : public QObject {
public:
    static void ensure() {
        static PressTracker* tracker = nullptr;
        if (tracker == nullptr && qApp != nullptr) {
            tracker = new PressTracker;
            tracker->setParent(qApp);
            qApp->installEventFilter(tracker);
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            lastPress() = {mouse->globalPosition(), mouse->scenePosition()};
        }
        return false;
    }
};

// The drag starts where the press whose handler asks for it happened, and that press has
// passed the application's filters by the time the handler runs. So the tracker listens
// from the application's start: installed later, it would miss the first press of a run,
// and the window would jump on the first drag.
void installPressTracker() {
    PressTracker::ensure();
}
Q_COREAPP_STARTUP_FUNCTION(installPressTracker)

} // namespace

void ReleaseCapture() {
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
}

std::intptr_t SendMessageW(QWidget* window, unsigned message, std::uintptr_t wParam,
                           std::intptr_t) {
    if (window == nullptr || message != WM_SYSCOMMAND || (wParam & 0xFFF0) != SC_MOVE) {
        return 0;
    }
    QWidget* top = window->window();
    if (QWindow* handle = top->windowHandle()) {
        // The X11 window manager is told where the drag starts on the screen, which Qt works
        // out from its record of the window's place. Right after a window manager has taken
        // the window in, that record can still say 0,0 although the window is elsewhere, and
        // the window would jump by its own position. The press says where the window really
        // is: Qt's record is set from it first (on X11 only: a Wayland window is never told
        // its place, and cannot set it).
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            handle->setPosition(lastPress().windowOrigin());
        }
        if (handle->startSystemMove()) {
            return 0;
        }
    }
    new DragMover(top);
    return 0;
}

} // namespace vavavad
