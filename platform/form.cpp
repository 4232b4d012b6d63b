#include "form.h"

#include "application.h"

#include <QCloseEvent>
#include <QMouseEvent>

namespace vavavad {

TForm::TForm(QWidget* parent) : QWidget(parent) {}

bool TForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !m_wasActivated) {
        m_wasActivated = true;
        const bool handled = QWidget::event(event);
        emit activated();
        return handled;
    }
    return QWidget::event(event);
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
