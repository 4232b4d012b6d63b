#include "windowmove.h"

#include <QCoreApplication>
#include <QDir>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <cstring>
#include <utility>

#ifdef Q_OS_WIN
// After our own header, whose constants carry the same names as the Windows header's macros.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <shellapi.h>
#endif

namespace vavavad {

#ifdef Q_OS_WIN

// On Windows the calls are the Windows API's own: the window manager runs its move loop, and
// the shell finds and starts the program or opens the address as it would for any program.

namespace {

HWND handleOf(QWidget* widget) {
    // The top-level window's: asking a child for its handle would make it a native window.
    return widget != nullptr ? reinterpret_cast<HWND>(widget->window()->winId()) : nullptr;
}

} // namespace

void ReleaseCapture() {
    ::ReleaseCapture();
}

std::intptr_t SendMessageW(QWidget* window, unsigned message, std::uintptr_t wParam,
                           std::intptr_t lParam) {
    if (window == nullptr) {
        return 0;
    }
    return ::SendMessageW(handleOf(window), message, wParam, lParam);
}

// The 8-bit texts are in the process's ANSI code page. The manifest (app/Vavavad.manifest)
// makes that UTF-8 wherever Windows knows the setting (Windows 10 from 1903 on), so a
// folder named in any script reaches the shell whole, whatever the user's own code page:
// the working folder that the window turns into 8-bit text for the help page is the case
// in point. The 8-bit call then reads the texts in that same code page.
std::intptr_t ShellExecuteA(QWidget* owner, const char* verb, const char* file,
                            const char* parameters, const char* directory, int showCommand) {
    return reinterpret_cast<std::intptr_t>(
        ::ShellExecuteA(handleOf(owner), verb, file, parameters, directory, showCommand));
}

#else

namespace {

constexpr std::intptr_t kShellOk = 42;
constexpr std::intptr_t kFileNotFound = 2;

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

#endif

QString GetCurrentDir() {
    return QDir::toNativeSeparators(QDir::currentPath());
}

namespace {

class FirstRepaintHolder final : public QObject {
public:
    explicit FirstRepaintHolder(QWidget* window) : QObject(window), m_window(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == m_window) {
            if (type == QEvent::Paint && m_state == State::BeforeFirstFrame) {
                firstFrame();
            } else if (type == QEvent::UpdateRequest && std::exchange(m_passUpdate, false)) {
                return false; // the one this holder let go
            } else if (type == QEvent::UpdateRequest && m_state != State::BeforeFirstFrame) {
                // The widgets' repaint, the caret's and the focus mark's among them.
                m_heldUpdate = true;
                hold();
                return true;
            }
        } else if (watched == m_handle && m_state != State::BeforeFirstFrame) {
            if (type == QEvent::Expose && !m_replaying && m_handle->isExposed()) {
                // The compositor's new configuration on activation exposes the whole window
                // again, which would repaint it at once.
                m_heldExposure = true;
                hold();
                return true;
            }
            if (type == QEvent::UpdateRequest && m_state == State::Holding) {
                // The compositor has shown the last frame; its release of the buffer came
                // with that news and is read in the next turn of the loop.
                QTimer::singleShot(0, this, [this, hold = m_holds] { release(hold); });
                return true;
            }
        }
        return false;
    }

private:
    enum class State { BeforeFirstFrame, Waiting, Holding };

    void firstFrame() {
        m_state = State::Waiting;
        m_handle = m_window->windowHandle();
        if (m_handle != nullptr) {
            m_handle->installEventFilter(this);
        }
        // The activation comes within this time. Later the compositor has long handed the
        // buffer back, and a window that is never activated may not repaint for a long while.
        QTimer::singleShot(1000, this, [this] {
            m_expired = true;
            if (m_state == State::Waiting) {
                finish();
            }
        });
    }

    void hold() {
        if (m_state == State::Holding) {
            return;
        }
        m_state = State::Holding;
        ++m_holds;
        // The window's own update request comes with the compositor's frame callback.
        if (m_handle != nullptr) {
            m_handle->requestUpdate();
        }
        QTimer::singleShot(100, this, [this, hold = m_holds] { release(hold); });
    }

    // What was held goes on, with every change made meanwhile, in one repaint.
    void release(unsigned hold) {
        if (m_state != State::Holding || hold != m_holds) {
            return;
        }
        m_state = State::Waiting;
        const bool exposure = std::exchange(m_heldExposure, false);
        const bool update = std::exchange(m_heldUpdate, false);
        if (exposure && m_handle != nullptr && m_handle->isExposed()) {
            QExposeEvent again(QRect(QPoint(0, 0), m_handle->size()));
            m_replaying = true;
            QCoreApplication::sendEvent(m_handle, &again);
            m_replaying = false;
        }
        if (update) {
            m_passUpdate = true;
            QCoreApplication::postEvent(m_window, new QEvent(QEvent::UpdateRequest),
                                        Qt::LowEventPriority);
        }
        if (m_expired) {
            finish();
        }
    }

    void finish() {
        m_window->removeEventFilter(this);
        if (m_handle != nullptr) {
            m_handle->removeEventFilter(this);
        }
        m_state = State::BeforeFirstFrame;
        m_handle = nullptr;
        deleteLater();
    }

    QWidget* m_window;
    QPointer<QWindow> m_handle;
    State m_state = State::BeforeFirstFrame;
    unsigned m_holds = 0;
    bool m_heldExposure = false;
    bool m_heldUpdate = false;
    bool m_expired = false;
    bool m_replaying = false;
    bool m_passUpdate = false;
};

} // namespace

void ShareFirstFrameBuffer(QWidget* window) {
    if (window != nullptr && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        new FirstRepaintHolder(window);
    }
}

} // namespace vavavad
