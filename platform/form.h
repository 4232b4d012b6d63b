#pragma once

#include <QWidget>

namespace vavavad {

// A top-level window in the classic desktop style: it reports its activation and the
// mouse presses on its own background, and a close request from the desktop ends the
// application when it is the main window.
class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

signals:
    // Raised when the window becomes the application's active form: with one window, the
    // first time it takes the focus. Message boxes hand the focus back without it.
    void activated();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_wasActivated = false;
    bool m_wasShown = false;
};

} // namespace vavavad
