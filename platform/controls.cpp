/*
 * Adapts toolkit widgets to the way the window handles mouse, text size and focus. Labels and
 * shapes ignore a press, so it travels on to the parent, while pictures, flat buttons and panels
 * accept it and end its way there. The edit box, radio button and memo let the base class or the
 * style paint first and then draw their focus frame on top.
 */
#include "controls.h"

#include "bordergap.h"
#include "colours.h"
#include "focusmark.h"
#include "pictures.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace vavavad {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(false);
}

void TLabel::setAutoSize(bool on) {
    m_autoSize = on;
    adjustToText();
}

void TLabel::setCaption(const QString& text) {
    // Once joined runs have been broken, text() holds plain spaces, so the same caption with
    // non-breaking spaces counts as new and is measured again at the present width.
    if (text == this->text()) {
        return;
    }
    setText(text);
    adjustToText();
}

// Nothing calls this when the width, font or wrapping changes; whoever changes them calls it
// again.
void TLabel::adjustToText() {
    if (!m_autoSize) {
        return;
    }
    if (wordWrap()) {
        // Has to come before the height is taken, since the replaced spaces can add lines.
        breakRunsThatDoNotFit();
        resize(width(), heightForWidth(width()));
    } else {
        resize(sizeHint());
    }
}

void TLabel::breakRunsThatDoNotFit() {
    const QString given = text();
    if (!given.contains(QChar::Nbsp)) {
        return;
    }
    // Wrapping cannot split a joined run, so the measured width exceeds the label's: a run of 130
    // pixels in a label 100 wide gives 130, and the spaces are replaced.
    const int needed = fontMetrics()
                           .boundingRect(QRect(0, 0, width(), QWIDGETSIZE_MAX),
                                         Qt::TextWordWrap | alignment(), given)
                           .width();
    if (needed > width()) {
        setText(QString(given).replace(QChar::Nbsp, QLatin1Char(' ')));
    }
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    event->ignore();
}

TShape::TShape(QWidget* parent) : QWidget(parent) {
    // The toolkit no longer clears what lies beneath, so paintEvent must cover the whole
    // rectangle.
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
    // Both records belong to the old picture; clearing them makes the next paint count as a first
    // one.
    m_cache = QPixmap();
    m_paintedAt = QSize();
    update();
}

void TImage::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // Pressing another button while the left one is held clears the flag, so that hold no longer
    // ends in a click.
    m_pressed = event->button() == Qt::LeftButton;
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Cleared before the signal goes out, so a listener that runs its own message loop finds no
    // press pending.
    m_pressed = false;
    if (click) {
        emit clicked();
    }
}

// The toolkit sends the second press of a quick pair as a double click; taken as a press, it lets
// two fast clicks emit clicked twice.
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
    // Must follow the base class, which ignores buttons other than the left.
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
    // Arrow keys carry no text and report nothing; Backspace is reported as character 8.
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
        // The intersection keeps the frame inside the control when the style's text area reaches
        // past its edge.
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
    // The gap is filled first, so that the focus frame lies over it.
    fillBorderGap(painter, *this);
    if (hasFocus()) {
        drawFocusFrame(painter, rect(), focusMarkColour(this, palette().color(QPalette::Base)),
                       frameWidth());
    }
    return handled;
}

void TMemo::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    // Repaints the memo itself, as the frame lies in its border, outside the viewport.
    update();
}

void TMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    update();
}
} // namespace vavavad
