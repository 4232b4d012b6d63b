#include "accessibility.h"

#include "announce.h"
#include "controls.h"
#include "form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QMetaObject>
#include <QTextBoundaryFinder>
#include <QVariant>

#include <algorithm>
#include <optional>
#include <vector>

namespace vavavad {
namespace {

// A picture. One that answers clicks is a button to the listener, with a press action
// that does what a click does; the others are pictures and nothing more.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(TImage* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    QAccessible::Role role() const override {
        return image()->answersClicks() ? QAccessible::Button : QAccessible::Graphic;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (image()->answersClicks()) {
            names.prepend(pressAction());
        }
        return names;
    }

    void doAction(const QString& name) override {
        if (name == pressAction() && image()->answersClicks()) {
            // Later, from the event loop, as a real click would come: the screen reader's
            // request is answered first, whatever the click then opens or ends.
            QMetaObject::invokeMethod(image(), &TImage::clicked, Qt::QueuedConnection);
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    TImage* image() const { return static_cast<TImage*>(widget()); }
};

// The span [start, end) of one piece of text.
struct Span {
    int start = 0;
    int end = 0;
};

// An edit box, with a text interface of its own. The toolkit's own one can loop forever
// on some queries at the end of the text; this one cuts the text into the pieces asked
// for once, and answers from them, at any offset.
class EditAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit EditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface && !edit()->isReadOnly()) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return edit()->text();
        }
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value) {
            if (!edit()->isReadOnly()) {
                edit()->setText(text);
            }
            return;
        }
        QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = edit()->isReadOnly();
        state.editable = !edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // Selection: a line edit has at most one.
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int index) override {
        if (index == 0) {
            edit()->deselect();
        }
    }
    void setSelection(int index, int startOffset, int endOffset) override {
        if (index != 0) {
            return;
        }
        const int length = characterCount();
        startOffset = std::clamp(startOffset, 0, length);
        endOffset = std::clamp(endOffset, 0, length);
        edit()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override {
        edit()->setCursorPosition(std::clamp(position, 0, characterCount()));
    }

    QString text(int startOffset, int endOffset) const override {
        const QString all = edit()->text();
        if (endOffset < 0 || endOffset > all.size()) {
            endOffset = static_cast<int>(all.size());
        }
        startOffset = std::clamp(startOffset, 0, endOffset);
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        return answer(offset, type, 0, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        return answer(offset, type, -1, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        return answer(offset, type, +1, startOffset, endOffset);
    }

    // Where a character lies, in screen coordinates: measured from the text cursor, the
    // one place whose position the edit box tells.
    QRect characterRect(int offset) const override {
        const QString all = edit()->text();
        if (offset < 0 || offset >= all.size()) {
            return {};
        }
        const QRect local(leftOf(all, offset), cursorRect().top(),
                          QFontMetrics(edit()->font()).horizontalAdvance(all.mid(offset, 1)),
                          cursorRect().height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }

    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = edit()->mapFromGlobal(point);
        const QString all = edit()->text();
        if (!edit()->rect().contains(local)) {
            return -1;
        }
        for (int offset = 0; offset < all.size(); ++offset) {
            if (local.x() < leftOf(all, offset + 1)) {
                return local.x() >= leftOf(all, offset) ? offset : -1;
            }
        }
        return -1;
    }

    void scrollToSubstring(int startIndex, int endIndex) override {
        setCursorPosition(endIndex);
        setCursorPosition(startIndex);
    }

    // One font and colour throughout: nothing to tell beyond the control's own.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // Editing as the user would: through the selection, so that the box reports the
    // change as it does for typing.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, {});
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (edit()->isReadOnly()) {
            return;
        }
        setSelection(0, startOffset, endOffset);
        edit()->insert(text);
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    // The box draws its cursor as a strip around the cursor's line.
    QRect cursorRect() const { return edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect(); }

    // The left edge of the character at `offset`, in the box's coordinates.
    int leftOf(const QString& all, int offset) const {
        const QFontMetrics metrics(edit()->font());
        const QRect cursor = cursorRect();
        return cursor.left() + cursor.width() / 2 + metrics.horizontalAdvance(all.left(offset)) -
               metrics.horizontalAdvance(all.left(edit()->cursorPosition()));
    }

    // The pieces of `all` that `type` cuts it into, in order, covering it without a gap.
    static std::vector<Span> piecesOf(const QString& all, QAccessible::TextBoundaryType type) {
        const int length = static_cast<int>(all.size());
        std::optional<QTextBoundaryFinder::BoundaryType> finderType;
        switch (type) {
        case QAccessible::CharBoundary:
            finderType = QTextBoundaryFinder::Grapheme;
            break;
        case QAccessible::WordBoundary:
            finderType = QTextBoundaryFinder::Word;
            break;
        case QAccessible::SentenceBoundary:
            finderType = QTextBoundaryFinder::Sentence;
            break;
        default: // one line, one paragraph, or the whole text
            break;
        }
        std::vector<Span> pieces;
        if (length == 0) {
            return pieces;
        }
        if (!finderType) {
            pieces.push_back({0, length});
            return pieces;
        }
        QTextBoundaryFinder finder(*finderType, all);
        int start = 0;
        // Each step moves strictly forward: the loop ends at the end of the text whatever
        // the finder says.
        for (int next = static_cast<int>(finder.toNextBoundary()); start < length;
             next = static_cast<int>(finder.toNextBoundary())) {
            const int end = next > start && next <= length ? next : length;
            pieces.push_back({start, end});
            start = end;
        }
        return pieces;
    }

    // The piece at `offset`, or the one before (-1) or after (+1) it. At the end of the
    // text the piece "at" it is the last one, except for characters: there is no
    // character at the end, only the place where the next one would go.
    QString answer(int offset, QAccessible::TextBoundaryType type, int direction, int* startOffset,
                   int* endOffset) const {
        const QString all = edit()->text();
        const int length = static_cast<int>(all.size());
        if (offset == -2) {
            offset = edit()->cursorPosition();
        } else if (offset == -1) {
            offset = length;
        }
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return {};
        }
        const std::vector<Span> pieces = piecesOf(all, type);
        // The index of the piece at the offset; the end of the text for characters is
        // an empty piece after the last one.
        int at = static_cast<int>(pieces.size());
        for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
            if (offset < pieces[i].end) {
                at = i;
                break;
            }
        }
        if (at == static_cast<int>(pieces.size()) && type != QAccessible::CharBoundary &&
            !pieces.empty()) {
            at = static_cast<int>(pieces.size()) - 1;
        }
        const int wanted = at + direction;
        if (wanted < 0) {
            *startOffset = *endOffset = 0;
            return {};
        }
        if (wanted >= static_cast<int>(pieces.size())) {
            *startOffset = *endOffset = length;
            return {};
        }
        *startOffset = pieces[wanted].start;
        *endOffset = pieces[wanted].end;
        return all.mid(*startOffset, *endOffset - *startOffset);
    }
};

bool isClass(const QString& key, const QMetaObject& type) {
    return key == QLatin1String(type.className());
}

// Asked for each class of an object, the most derived first: the first class of ours
// that it meets decides.
QAccessibleInterface* describe(const QString& key, QObject* object) {
    if (isClass(key, TForm::staticMetaObject)) {
        // Named by its title, and active while it has the focus.
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    if (isClass(key, TPanel::staticMetaObject)) {
        // A frame to a screen reader is a window of its own; the panel only groups.
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    }
    if (isClass(key, TImage::staticMetaObject)) {
        return new PictureAccessible(static_cast<TImage*>(object));
    }
    if (isClass(key, TEdit::staticMetaObject)) {
        return new EditAccessible(static_cast<QLineEdit*>(object));
    }
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(describe);
        return true;
    }();
    (void)installed;
}

void SetAccessibleDescription(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() == description) {
        return;
    }
    // The toolkit tells the change itself, while a screen reader listens; the platform's
    // readers then hear it as they expect (announce.h).
    widget->setAccessibleDescription(description);
    announceDescription(widget, description);
}

} // namespace vavavad
