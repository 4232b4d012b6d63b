#pragma once

#include "exception.h"

#include <QApplication>
#include <QIcon>
#include <QString>

#include <exception>
#include <new>

namespace vavavad {

// The application object: one per process, created before anything else. It owns the
// forms it creates, runs the message loop, and shows in the error box any error that
// escapes an event handler, after which the loop goes on.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);
    ~Application() override;

    static Application* instance() { return s_instance; }

    // Prepares the platform's services for the main thread: the toolkit's own texts in
    // French, and the window icon, which the windows get as soon as the main window has
    // shown its first frame (see Run).
    void Initialize();

    // Whether the main window has its own taskbar button. On Linux desktops every top
    // level window has one anyway, so the choice is only recorded.
    bool MainFormOnTaskBar = false;

    // Constructs a form with this application as owner and stores it in `reference`,
    // which is set before the constructor runs (so that code in the constructor may use
    // it) and set back to null if the constructor throws; the error is passed on. The
    // first form created becomes the main form.
    template <class Form> void CreateForm(Form*& reference) {
        void* memory = ::operator new(sizeof(Form));
        reference = static_cast<Form*>(memory);
        try {
            new (memory) Form(this);
        } catch (...) {
            reference = nullptr;
            ::operator delete(memory);
            throw;
        }
        adoptForm(reference);
    }

    // Shows the main form and runs the message loop until Terminate. The window icon is
    // given right after the main form's first frame, or at the latest half a second after
    // the start (a window that starts minimised has no frame to show).
    int Run();

    // The error box for an error: its message, the application title, the error icon.
    void ShowException(const std::exception& error);

    // Ends the message loop with exit code 0 once the message being handled is done.
    void Terminate();

    // The executable's file name without its folder and without everything from its first
    // ".", every letter after the first in lower case.
    QString Title() const { return m_title; }
    static QString TitleFromExecutable(const QString& path);

    QWidget* MainForm() const { return m_mainForm; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void adoptForm(QWidget* form);
    void applyWindowIcon();

    static Application* s_instance;
    QString m_title;
    QIcon m_windowIcon; // until it is given to the windows
    QWidget* m_mainForm = nullptr;
    QList<QWidget*> m_forms;
};

} // namespace vavavad
