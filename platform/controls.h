#pragma once

#include <QByteArray>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSize>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <cstdint>

namespace vavavad {

// A label that sizes itself to its text, as the classic desktop labels do: a single-line
// label keeps its left edge and grows or shrinks to the right, a word-wrapping one keeps
// its width and grows downward. With autoSize off it keeps the size it was given.
//
// A word-wrapping label keeps words joined by non-breaking spaces on one line. Where such a
// run is wider than the label (in a face much wider than the layout's), the text is shown
// with plain spaces, broken as any other rather than cut off at the label's edge, until it
// is given a new one.
class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool transparent READ transparent WRITE setTransparent)

public:
    explicit TLabel(QWidget* parent = nullptr);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    bool transparent() const { return !autoFillBackground(); }
    void setTransparent(bool on) { setAutoFillBackground(!on); }

    // Sets the text and resizes the label to it.
    void setCaption(const QString& text);
    void adjustToText();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void breakRunsThatDoNotFit();

    bool m_autoSize = true;
};

// A filled rectangle without outline; its colour is a platform colour value, resolved at
// paint time by the rule of FillColour, so that system colours follow the desktop's scheme.
class TShape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(uint brushColor READ brushColor WRITE setBrushColor)

public:
    explicit TShape(QWidget* parent = nullptr);
    std::uint32_t brushColor() const { return m_color; }
    void setBrushColor(std::uint32_t color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::uint32_t m_color = 0xFFFFFF;
};

// A picture drawn from a vector source at exactly the control's size and at the screen's
// pixel density; where the density is 1 and the resources hold the picture's pixels drawn
// at build time at that size, those pixels are copied instead. It takes the mouse presses over it,
// as a picture control does, and reports them; a press and release over it is a click.
//
// The first paint at a given density draws straight into the window's backing store, which
// keeps the pixels; only a picture painted again at that density keeps a copy of its own.
// Its painting is the pictures' (pictures_svg.cpp, or pictures_pixels.cpp without the SVG
// renderer).
class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)

public:
    explicit TImage(QWidget* parent = nullptr);
    QString picture() const { return m_picture; }
    void setPicture(const QString& resource);

    // Whether anything listens to its clicks: such a picture acts as a button.
    bool answersClicks() const;

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString m_picture;
    QPixmap m_cache;
    QSize m_paintedAt; // device pixels of the latest paint drawn without a copy
    bool m_pressed = false;
};

// A flat button with a picture and a hint; it never takes the keyboard focus.
class TSpeedButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QString glyph READ glyph WRITE setGlyph)

public:
    explicit TSpeedButton(QWidget* parent = nullptr);
    QString glyph() const { return m_glyph; }
    void setGlyph(const QString& resource);

protected:
    // Presses of every button end here: the right or middle button on the flat button
    // must not fall through to the window and start a move.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString m_glyph;
};

// A panel with its own background and a one-pixel raised bevel. Presses on it and on the
// controls that ignore them stop here: they never reach the window behind.
class TPanel : public QFrame {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The focusable controls below show where the keyboard focus is with a mark of their
// own, in a colour that stands out at least 3 to 1 from what lies on either side of it,
// whatever the desktop's scheme: the style's own marks are faint on the window's light
// surfaces, or missing.

// A single-line edit box that reports each typed character, before it takes it; Enter
// is reported as character 13. With the focus, a frame in its text colour runs along its
// edge.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);

signals:
    void keyPress(QChar& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// A radio button whose text is framed while it has the focus.
class TRadioButton : public QRadioButton {
    Q_OBJECT

public:
    explicit TRadioButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A multi-line edit box that wraps its words and shows no scroll bars. With the focus, a
// frame in its text colour takes the place of its border.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace vavavad
