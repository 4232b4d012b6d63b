#include "controls.h"

#include "colours.h"
#include "raster.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStylePainter>
#ifndef VAVAVAD_PIXELS_ONLY
#include <QSvgRenderer>
#endif

#include <algorithm>
#include <cmath>
#include <optional>

namespace vavavad {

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

// The colour of a focus mark on `control` that lies between `inside` and the background
// around the control: the control's text colour where it stands out from both at least
// 3 to 1, else black or white, whichever stands out more.
QColor focusMarkColour(const QWidget* control, const QColor& inside) {
    const QColor outside = BackgroundOf(control->parentWidget());
    const auto weakest = [&](const QColor& mark) {
        return std::min(ContrastRatio(mark, inside), ContrastRatio(mark, outside));
    };
    const QColor text = control->palette().color(control->foregroundRole());
    if (weakest(text) >= 3.0) {
        return text;
    }
    const QColor black(0, 0, 0), white(255, 255, 255);
    return weakest(black) >= weakest(white) ? black : white;
}

// A frame `width` pixels thick along the inside of `area`.
void drawFocusFrame(QPainter& painter, const QRect& area, const QColor& colour, int width) {
    painter.fillRect(area.left(), area.top(), area.width(), width, colour);
    painter.fillRect(area.left(), area.bottom() - width + 1, area.width(), width, colour);
    painter.fillRect(area.left(), area.top(), width, area.height(), colour);
    painter.fillRect(area.right() - width + 1, area.top(), width, area.height(), colour);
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

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(false);
}

void TLabel::setAutoSize(bool on) {
    m_autoSize = on;
    adjustToText();
}

void TLabel::setCaption(const QString& text) {
    if (text == this->text()) {
        return;
    }
    setText(text);
    adjustToText();
}

void TLabel::adjustToText() {
    if (!m_autoSize) {
        return;
    }
    if (wordWrap()) {
        resize(width(), heightForWidth(width()));
    } else {
        resize(sizeHint());
    }
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    event->ignore();
}

TShape::TShape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TShape::setBrushColor(std::uint32_t color) {
    if (color == m_color) {
        return;
    }
    m_color = color;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), FillColour(m_color));
}

void TShape::mousePressEvent(QMouseEvent* event) {
    event->ignore();
}

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::setPicture(const QString& resource) {
    m_picture = resource;
    m_cache = QPixmap();
    m_paintedAt = QSize();
    update();
}

#ifdef VAVAVAD_PIXELS_ONLY

// Built without the SVG renderer: the pixels drawn at build time for the scale of where the
// paint goes, copied as they are where they were drawn for that very scale, else brought
// down smoothly from those of the next larger one.
void TImage::paintEvent(QPaintEvent*) {
    if (m_picture.isEmpty()) {
        return;
    }
    QPainter painter(this);
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = toDevice.type() <= QTransform::TxScale && toDevice.m11() == toDevice.m22()
                            ? toDevice.m11()
                            : devicePixelRatioF();
    const QImage pixels = ScaledPictureRaster(m_picture, scale);
    if (pixels.isNull()) {
        return;
    }
    if (pixels.size() == (QSizeF(size()) * scale).toSize()) {
        // Drawn for this scale: a rectangle of exactly its pixels on the device, so that
        // they are copied one for one.
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(pixels.size()) / scale), pixels);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), pixels);
}

#else

// At a fractional scale (1.25, 1.5, 1.75) the edges of a picture's shapes fall inside device
// pixels, and where two shapes meet, or an outline and its fill start at the same edge,
// the antialiasing blends the edge pixels twice: a line of the colour underneath shows
// through. Drawn at the next whole scale every edge lies between pixels; brought down to
// the device's pixels by averaging, the shapes meet without a seam.
static QPixmap renderAtFractionalScale(const QString& picture, QSize size, qreal ratio) {
    const int whole = int(std::ceil(ratio));
    QImage fine(size * whole, QImage::Format_ARGB32_Premultiplied);
    fine.fill(Qt::transparent);
    QPainter painter(&fine);
    QSvgRenderer(picture).render(&painter, QRectF(QPointF(0, 0), QSizeF(fine.size())));
    painter.end();
    QImage device = fine.scaled((QSizeF(size) * ratio).toSize(), Qt::IgnoreAspectRatio,
                                Qt::SmoothTransformation);
    device.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(std::move(device));
}

void TImage::paintEvent(QPaintEvent*) {
    if (m_picture.isEmpty()) {
        return;
    }
    QPainter painter(this);
    // The scale comes from where the paint goes (a screen, or a picture of the window).
    const QTransform toDevice = painter.deviceTransform();
    if (const qreal scale = toDevice.m11(); toDevice.type() <= QTransform::TxScale &&
                                            toDevice.m22() == scale && scale != std::floor(scale)) {
        if (m_cache.devicePixelRatio() != scale ||
            m_cache.size() != (QSizeF(size()) * scale).toSize()) {
            m_cache = renderAtFractionalScale(m_picture, size(), scale);
            m_paintedAt = QSize();
        }
        painter.drawPixmap(QPointF(0, 0), m_cache);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1 && toDevice.type() <= QTransform::TxTranslate) {
        // The common screen: the pixels drawn at build time, by the same renderer at this
        // very size, copied as they are. No SVG to read and no paths to fill.
        if (const QImage raster = PictureRaster(m_picture, size()); !raster.isNull()) {
            painter.drawImage(0, 0, raster);
            return;
        }
    }
    const QSize pixels = size() * ratio;
    if (!m_cache.isNull() && m_cache.size() == pixels) {
        painter.drawPixmap(0, 0, m_cache);
        return;
    }
    QSvgRenderer renderer(m_picture);
    if (m_paintedAt != pixels) {
        // Qt keeps the window's pixels and serves focus changes, typing, message boxes and
        // moves from them: in a normal run each picture is painted once. A copy made on
        // that first paint would only double the pixels (0.7 MiB of the start-up peak), so
        // the picture goes straight to the window, vector-drawn at the device's density.
        m_paintedAt = pixels;
        m_cache = QPixmap(); // a copy at another density would not be used again
        renderer.render(&painter, QRectF(rect()));
        return;
    }
    // Painted again at the same density: from now on the picture is rendered once and
    // only copied on each paint.
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    p.end();
    pixmap.setDevicePixelRatio(ratio);
    m_cache = pixmap;
    painter.drawPixmap(0, 0, m_cache);
}

#endif

void TImage::mousePressEvent(QMouseEvent* event) {
    event->accept();
    m_pressed = event->button() == Qt::LeftButton;
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click) {
        emit clicked();
    }
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

bool TImage::answersClicks() const {
    return isSignalConnected(QMetaMethod::fromSignal(&TImage::clicked));
}

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TSpeedButton::setGlyph(const QString& resource) {
    m_glyph = resource;
    setIcon(SvgIcon(resource));
    setIconSize(QSize(VAVAVAD_GLYPH_SIZE, VAVAVAD_GLYPH_SIZE));
}

void TSpeedButton::mousePressEvent(QMouseEvent* event) {
    QToolButton::mousePressEvent(event);
    event->accept();
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    QToolButton::mouseReleaseEvent(event);
    event->accept();
}

void TSpeedButton::mouseDoubleClickEvent(QMouseEvent* event) {
    QToolButton::mouseDoubleClickEvent(event);
    event->accept();
}

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
}

void TPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}
void TPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

void TEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (text.size() == 1) {
        QChar key = text.front();
        emit keyPress(key);
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        drawFocusFrame(painter, rect(), focusMarkColour(this, palette().color(QPalette::Base)), 2);
    }
}

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent) {}

void TRadioButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const bool focused = option.state.testFlag(QStyle::State_HasFocus);
    // The style's own mark would be drawn too, faint, and only after a key was pressed.
    option.state.setFlag(QStyle::State_HasFocus, false);
    painter.drawControl(QStyle::CE_RadioButton, option);
    if (focused) {
        const QRect text =
            style()->subElementRect(QStyle::SE_RadioButtonFocusRect, &option, this) & rect();
        drawFocusFrame(painter, text, focusMarkColour(this, BackgroundOf(this)), 1);
    }
}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control rather than typing a tab character.
    setTabChangesFocus(true);
}

bool TMemo::event(QEvent* event) {
    // The memo's own paint event draws its border; its text is drawn by the viewport inside.
    const bool handled = QPlainTextEdit::event(event);
    if (event->type() != QEvent::Paint || frameWidth() <= 0) {
        return handled;
    }
    QPainter painter(this);
#ifdef Q_OS_WIN
    if (const qreal ratio = devicePixelRatioF(); ratio > 1) {
        // On a scaled screen Windows' theme draws the border one device pixel thick and
        // fills the rest of the scaled border with its own white, which the viewport does
        // not cover: a white line inside the border. It takes the colour of the text's
        // ground, as the border is all there is at 100 %.
        const int frame = frameWidth();
        QPainterPath ring;
        ring.addRect(QRectF(rect()).adjusted(1 / ratio, 1 / ratio, -1 / ratio, -1 / ratio));
        ring.addRect(QRectF(rect().adjusted(frame, frame, -frame, -frame)));
        painter.fillPath(ring, palette().color(QPalette::Base));
    }
#endif
    if (hasFocus()) {
        drawFocusFrame(painter, rect(), focusMarkColour(this, palette().color(QPalette::Base)),
                       frameWidth());
    }
    return handled;
}

void TMemo::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    update();
}

void TMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    update();
}

} // namespace vavavad

#include "controls.moc"
