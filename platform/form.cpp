#include "form.h"

#include "accessibility.h"
#include "application.h"
#include "firstbuffer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace vavavad {

TForm::TForm(QWidget* parent) : QWidget(parent) {
    // Before the form's controls are made: screen readers get our description of them.
    InstallAccessibility();
}

bool TForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !m_wasActivated) {
        m_wasActivated = true;
        const bool handled = QWidget::event(event);
        emit activated();
        return handled;
    }
    return QWidget::event(event);
}

void TForm::showEvent(QShowEvent* event) {
    // Centred on the desktop when first shown; later the user's moves are kept.
    if (!m_wasShown && isWindow()) {
        m_wasShown = true;
        ShareFirstFrameBuffer(this);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

void TForm::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TForm::closeEvent(QCloseEvent* event) {
    // No question is asked: a close request to the main window ends the application.
    event->accept();
    if (Application* app = Application::instance(); app != nullptr && app->MainForm() == this) {
        app->Terminate();
    }
}

} // namespace vavavad
