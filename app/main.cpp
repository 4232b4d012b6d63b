// Vavavad: the colour code of a resistor.
#include "Unit1.h"
#include "platform/application.h"
#include "platform/exception.h"

#include <QGuiApplication>
#include <QtGlobal>

int main(int argc, char** argv) {
    // Qt 6.8 paints a fill or a picture of 96 rows or more that it cannot write as one block
    // (a fill around other controls, or not opaque; the chart, whose 24-bit pixels are
    // widened as they are copied) on a pool of painting threads, half as many as the
    // processors (4 to 8), started at the first paint. For a window of this size that buys
    // nothing a user could see, and each thread costs memory: under Wine about 1 MiB, some
    // 7 MiB in all (docs/performance.md, tenth round). Qt reads this switch once, at the
    // first such paint; 6.4 has the pool but not the switch.
    qputenv("QT_NO_GUI_THREADPOOL", "1");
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
