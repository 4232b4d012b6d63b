#include "controls.h"

#include "graphics.h"

#include <QIcon>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace vavavad {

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
    painter.fillRect(rect(), ToQColor(m_color));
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

void TImage::paintEvent(QPaintEvent*) {
    if (m_picture.isEmpty()) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    QPainter painter(this);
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
    setIconSize(QSize(24, 24) - QSize(2, 2));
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

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent) {}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control rather than typing a tab character.
    setTabChangesFocus(true);
}

} // namespace vavavad
