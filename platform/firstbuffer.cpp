#include "firstbuffer.h"

#include <QCoreApplication>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace vavavad {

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
            } else if (type == QEvent::WindowActivate && m_state != State::BeforeFirstFrame) {
                // The repaints it brings (the caret, the focus mark) are asked for while the
                // window handles it: they find the frame before still held.
                m_activated = true;
                waitForShown();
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
        // Where the window is active before its first frame, that frame carries the caret
        // and the focus mark; what is left is to see it shown.
        if (m_window->isActiveWindow()) {
            m_activated = true;
            waitForShown();
        }
    }

    // Until the compositor has shown the last frame, what comes is held.
    void waitForShown() {
        if (m_state == State::Holding) {
            return;
        }
        m_state = State::Holding;
        ++m_holds;
        m_capped = false;
        // The window's own update request comes with the compositor's frame callback.
        if (m_handle != nullptr) {
            m_handle->requestUpdate();
        }
    }

    // A repaint held: it waits 100 ms at the most, since a compositor may send no frame
    // callback for a while (a window hidden, a compositor busy).
    void hold() {
        waitForShown();
        if (!std::exchange(m_capped, true)) {
            QTimer::singleShot(100, this, [this, hold = m_holds] { release(hold); });
        }
    }

    // What was held goes on, with every change made meanwhile, in one repaint.
    void release(unsigned which) {
        if (m_state != State::Holding || which != m_holds) {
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
            // Painted and handed to the compositor before this returns, so that the wait
            // below is for the compositor to show this frame.
            QEvent request(QEvent::UpdateRequest);
            m_passUpdate = true;
            QCoreApplication::sendEvent(m_window, &request);
            m_passUpdate = false;
        }
        if (!m_activated) {
            return;
        }
        // The activation's repaint is done once the compositor has shown it with nothing
        // held meanwhile: its buffer is then back, and no later repaint needs another.
        if (exposure || update) {
            waitForShown();
        } else {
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
    bool m_capped = false;
    bool m_activated = false;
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
