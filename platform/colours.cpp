#include "colours.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vavavad {

namespace {

// The system colours the layout names, where the desktop's scheme keeps them, and their
// values on the classic desktop the window was drawn for.
struct SystemColour {
    std::uint32_t index;
    QPalette::ColorRole role;
    QColor classic;
};
const SystemColour kSystemColours[] = {
    {5, QPalette::Base, QColor(255, 255, 255)},         // window background
    {8, QPalette::Text, QColor(0, 0, 0)},               // window text
    {15, QPalette::Button, QColor(240, 240, 240)},      // button face
    {23, QPalette::ToolTipText, QColor(0, 0, 0)},       // tooltip text
    {24, QPalette::ToolTipBase, QColor(255, 255, 225)}, // tooltip background
};

bool isSystemColour(std::uint32_t color) {
    return (color & 0xFF000000u) == 0xFF000000u;
}

const SystemColour* findSystemColour(std::uint32_t color) {
    for (const SystemColour& system : kSystemColours) {
        if (system.index == (color & 0xFFu)) {
            return &system;
        }
    }
    return nullptr;
}

constexpr double kTextContrast = 4.5;
constexpr double kLightSurface = 0.6;

} // namespace

QColor ToQColor(std::uint32_t color) {
    if (isSystemColour(color)) {
        const SystemColour* system = findSystemColour(color);
        const QPalette::ColorRole role = system != nullptr ? system->role : QPalette::Window;
#ifdef Q_OS_WIN
        // Windows keeps the tooltip colours apart from the window's: the toolkit gives them
        // to its tooltips' palette, and the application's holds only its own defaults.
        if (role == QPalette::ToolTipBase || role == QPalette::ToolTipText) {
            return QToolTip::palette().color(role);
        }
#endif
        return QGuiApplication::palette().color(role);
    }
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

double RelativeLuminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double first = RelativeLuminance(a), second = RelativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor TextColourOn(std::uint32_t text, const QColor& background) {
    const QColor scheme = ToQColor(text);
    const SystemColour* system = isSystemColour(text) ? findSystemColour(text) : nullptr;
    if (system == nullptr || ContrastRatio(scheme, background) >= kTextContrast) {
        return scheme;
    }
    return system->classic;
}

QColor FillColour(std::uint32_t fill) {
    const QColor scheme = ToQColor(fill);
    const SystemColour* system = isSystemColour(fill) ? findSystemColour(fill) : nullptr;
    if (system == nullptr || RelativeLuminance(scheme) >= kLightSurface) {
        return scheme;
    }
    return system->classic;
}

namespace {

// The platform colours a control was given, kept beside it. Each control resolves its
// own colours from the platform values of its own and its parents', never from a palette
// already resolved, so the order in which the controls are told of a new scheme does not
// matter.
class ColourKeeper;
ColourKeeper* keeperOf(const QWidget* control);

class ColourKeeper final : public QObject {
    Q_OBJECT

public:
    explicit ColourKeeper(QWidget* control);

    void apply() {
        const QColor back =
            background ? FillColour(*background) : BackgroundOf(m_control->parentWidget());
        paint(m_control, TextColourOn(text, back),
              background ? std::optional<QColor>(back) : std::nullopt);
    }

    std::uint32_t text = 0;
    std::optional<std::uint32_t> background;

private:
    // Gives the control its colours, and the controls inside it that have none of their own
    // too (the labels on the panel, the table's viewport): they would inherit them, but a
    // desktop theme changing while the program runs gives every widget a palette of its
    // own, and they would keep the scheme's.
    static void paint(QWidget* widget, const QColor& text, const std::optional<QColor>& back) {
        QPalette palette = widget->palette();
        // In every colour group: a disabled box keeps its colours, and the standard value
        // stays readable.
        for (QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, QPalette::WindowText, text);
            palette.setColor(group, QPalette::Text, text);
            if (back) {
                palette.setColor(group, QPalette::Base, *back);
                palette.setColor(group, QPalette::Window, *back);
            }
        }
        widget->setPalette(palette);
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow() && keeperOf(child) == nullptr) {
                paint(child, text, back);
            }
        }
    }

    QWidget* m_control;
};

ColourKeeper* keeperOf(const QWidget* control) {
    return control->findChild<ColourKeeper*>(QString(), Qt::FindDirectChildrenOnly);
}

// Hears of a new colour scheme, from the desktop or from the program, and has every control
// that keeps platform colours resolve them again. The application hears of it first; the
// windows are told after it and hand their new palette down to the controls, which then
// repaint, but a control whose own colours hide the change would never hear of it.
class SchemeWatcher final : public QObject {
public:
    static void start() {
        static QPointer<SchemeWatcher> watcher;
        QCoreApplication* app = QCoreApplication::instance();
        if (watcher.isNull() && app != nullptr) {
            watcher = new SchemeWatcher(app);
            app->installEventFilter(watcher);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool newPalette = event->type() == QEvent::ApplicationPaletteChange &&
                                watched == QCoreApplication::instance();
        if (newPalette) {
            applyAll();
        }
        // A desktop theme that changes while the program runs (qt6ct does) goes on after
        // the new palette: it restyles every widget, and the widgets' own colours are lost.
        // They are resolved once more when it is done.
        if ((newPalette || event->type() == QEvent::ThemeChange) && !m_again) {
            m_again = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_again = false;
                    applyAll();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    using QObject::QObject;

    static void applyAll() {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (ColourKeeper* keeper = keeperOf(widget)) {
                keeper->apply();
            }
        }
    }

    bool m_again = false;
};

ColourKeeper::ColourKeeper(QWidget* control) : QObject(control), m_control(control) {
    SchemeWatcher::start();
}

ColourKeeper* keeperFor(QWidget* control) {
    ColourKeeper* keeper = keeperOf(control);
    return keeper != nullptr ? keeper : new ColourKeeper(control);
}

} // namespace

void SetColours(QWidget* control, std::uint32_t text) {
    ColourKeeper* keeper = keeperFor(control);
    keeper->text = text;
    keeper->background.reset();
    keeper->apply();
}

void SetColours(QWidget* control, std::uint32_t text, std::uint32_t background) {
    ColourKeeper* keeper = keeperFor(control);
    keeper->text = text;
    keeper->background = background;
    keeper->apply();
}

QColor BackgroundOf(const QWidget* control) {
    for (const QWidget* w = control; w != nullptr; w = w->parentWidget()) {
        if (const ColourKeeper* keeper = keeperOf(w); keeper != nullptr && keeper->background) {
            return FillColour(*keeper->background);
        }
    }
    return control != nullptr ? control->palette().color(QPalette::Window)
                              : QGuiApplication::palette().color(QPalette::Window);
}

} // namespace vavavad

#include "colours.moc"
