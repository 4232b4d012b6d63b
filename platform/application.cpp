#include "application.h"

#include "dialogs.h"
#include "fonts.h"
#include "pictures.h"

#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <QtGlobal>

#include <functional>
#include <utility>

namespace vavavad {

Application* Application::s_instance = nullptr;

namespace {

// Vavavad has no command-line options, and the toolkit's own (-platform, -style, ...)
// must not change it either: the toolkit only ever sees the program's name.
int& programNameOnly(int& argc) {
    static int one = 1;
    return argc > 0 ? one : argc;
}

// What runs before the toolkit's application object is built: the toolkit sees the program's
// name only, the fonts' configuration is read meanwhile on another core, and the painting
// stays on the painting thread.
int& beforeToolkit(int& argc) {
    StartReadingFontConfiguration();
    // Qt 6.8 paints a fill or a picture of 96 rows or more that it cannot write as one block
    // (a fill around other controls, or not opaque; the chart, whose 24-bit pixels are
    // widened as they are copied) on a pool of painting threads, half as many as the
    // processors (4 to 8), started at the first paint. For a window of this size that buys
    // nothing a user could see, and each thread costs memory: under Wine about 1 MiB, some
    // 7 MiB in all (docs/performance.md, tenth round). Qt reads this switch once, at the
    // first such paint; 6.4 has the pool but not the switch.
    qputenv("QT_NO_GUI_THREADPOOL", "1");
    return programNameOnly(argc);
}

// Calls back once, right after the first frame of the widget it watches: the paint of a
// window's own background comes first in a frame, and the call is queued behind the rest.
class FirstFrameWatcher : public QObject {
public:
    FirstFrameWatcher(QWidget* window, std::function<void()> then)
        : QObject(window), m_then(std::move(then)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, m_then);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

} // namespace

Application::Application(int& argc, char** argv) : QApplication(beforeToolkit(argc), argv) {
    s_instance = this;
    m_title = TitleFromExecutable(argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString());
    setApplicationName(m_title);
    // The program keeps nothing between runs, so it needs no organisation for settings,
    // and the main window's close request is what ends it.
    setQuitOnLastWindowClosed(false);
}

Application::~Application() {
    // The application owns its forms: destroy them before the toolkit goes away.
    for (auto it = m_forms.rbegin(); it != m_forms.rend(); ++it) {
        delete *it;
    }
    m_forms.clear();
    s_instance = nullptr;
}

QString Application::TitleFromExecutable(const QString& path) {
    QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        name.truncate(dot);
    }
    if (name.size() > 1) {
        name = name.left(1) + name.mid(1).toLower();
    }
    return name;
}

void Application::Initialize() {
    // The whole interface speaks French, the toolkit's own texts included (the OK button,
    // the edit boxes' context menu), whatever the user's language.
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(translator);
    } else {
        delete translator;
    }
    // Drawing the icon for the desktop (its picture, with text, at four sizes) was some 7 %
    // of all the work done before the window could appear, and the window's first frame
    // does not need it: Run gives it right after that frame.
    m_windowIcon = SvgIcon(QStringLiteral(":/icons/vavavad.svg"));
}

void Application::applyWindowIcon() {
    if (!m_windowIcon.isNull()) {
        setWindowIcon(m_windowIcon);
        m_windowIcon = QIcon();
    }
}

void Application::adoptForm(QWidget* form) {
    m_forms.append(form);
    if (m_mainForm == nullptr) {
        m_mainForm = form;
    }
}

int Application::Run() {
    if (m_mainForm != nullptr) {
        new FirstFrameWatcher(m_mainForm, [this] { applyWindowIcon(); });
        m_mainForm->show();
        // The main window is activated when it first appears, as on the desktop the program
        // was made for. A window manager would do it anyway; without one (a bare X server,
        // a kiosk) nothing would, and the form's activation would never come.
        m_mainForm->activateWindow();
    }
    // A coarse timer: a precise one under 2 s, QTimer's default, is a multimedia timer on
    // Windows, whose thread stays for the whole run (1 MiB of memory under Wine).
    QTimer::singleShot(500, Qt::CoarseTimer, this, [this] { applyWindowIcon(); });
    return exec();
}

void Application::ShowException(const std::exception& error) {
    // An error can come before the main window's first frame: its box has the icon too.
    applyWindowIcon();
    ShowErrorBox(QString::fromUtf8(error.what()));
}

void Application::Terminate() {
    // Posted, not immediate: the handler that asked finishes first.
    QTimer::singleShot(0, this, [] { QCoreApplication::exit(0); });
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // Qt does not let exceptions cross its event loop: an error that escapes a handler is
    // shown here and the loop goes on.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(Exception());
    }
    return false;
}

} // namespace vavavad
