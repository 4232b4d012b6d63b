// Vavavad: the colour code of a resistor.
#include "Unit1.h"
#include "platform/application.h"
#include "platform/exception.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    // The application object exists before anything else runs. The command line is not
    // read: Vavavad has no options.
    vavavad::Application application(argc, argv);
    // Lets Wayland desktops match the window with the installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(VAVAVAD_APP_ID));
    QCoreApplication::setApplicationVersion(QStringLiteral(VAVAVAD_VERSION));
    try {
        application.Initialize();
        application.MainFormOnTaskBar = true;
        application.CreateForm(vavavad::Form1);
        application.Run();
    } catch (const vavavad::Exception& error) {
        application.ShowException(error);
    } catch (...) {
        // An error of another kind gets a box without text.
        application.ShowException(vavavad::Exception());
    }
    // Whatever happened, the process ends with 0; the forms are destroyed with the
    // application object.
    return 0;
}
