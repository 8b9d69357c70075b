// SPDX-License-Identifier: MIT
#include "Accessible.h"

#include "NativeForm.h"
#include "Widgets.h"

#include <QAccessibleWidget>
#include <QList>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// Where the text's parts of a kind begin, its start and its end included. A line or a
// paragraph ends after its line break. Each step of the finder goes forward, or gives
// -1 past the last: Qt's own account of a part waits for a step that never comes at
// the text's end, and the program freezes there.
QList<int> PartStarts(const QString &text, QAccessible::TextBoundaryType kind)
{
    const int length = static_cast<int>(text.size());
    QList<int> starts{0};
    switch (kind) {
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        for (int at = static_cast<int>(text.indexOf(QChar(u'\n'))); at >= 0;
             at = static_cast<int>(text.indexOf(QChar(u'\n'), at + 1)))
            starts << at + 1;
        break;
    case QAccessible::NoBoundary:
        break;
    default: {
        const auto type = kind == QAccessible::WordBoundary       ? QTextBoundaryFinder::Word
                          : kind == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence
                                                                  : QTextBoundaryFinder::Grapheme;
        QTextBoundaryFinder finder(type, text);
        for (int at = static_cast<int>(finder.toNextBoundary()); at > starts.last() && at <= length;
             at = static_cast<int>(finder.toNextBoundary()))
            starts << at;
    }
    }
    if (starts.last() != length)
        starts << length;
    return starts;
}

// The part of the kind at the offset (step 0), or the one before it (-1) or after it
// (1); an offset outside the text is taken at the text's nearest end. At the end the
// part is the last one, but for a character, of which there is none there. Where there
// is no such part, the answer is empty, at the text's start or end.
QString TextPart(const QString &text, int offset, QAccessible::TextBoundaryType kind, int step, int *startOffset,
                 int *endOffset)
{
    const int length = static_cast<int>(text.size());
    offset = std::clamp(offset, 0, length);
    const QList<int> starts = PartStarts(text, kind);
    int part = static_cast<int>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
    if (offset == length && kind != QAccessible::CharBoundary && part > 0)
        --part;
    part += step;
    if (part < 0 || part + 1 >= starts.size()) {
        *startOffset = *endOffset = step < 0 ? 0 : length;
        return {};
    }
    *startOffset = starts[part];
    *endOffset = starts[part + 1];
    return text.mid(*startOffset, *endOffset - *startOffset);
}

// An account of a widget with a text: its parts as a reader asks for them, always
// answered, and the text's attributes, one run throughout, since a control of the
// program has one face and one colour.
class TTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType kind, int *startOffset,
                             int *endOffset) const override
    {
        return Part(offset, kind, -1, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType kind, int *startOffset,
                         int *endOffset) const override
    {
        return Part(offset, kind, 0, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType kind, int *startOffset,
                            int *endOffset) const override
    {
        return Part(offset, kind, 1, startOffset, endOffset);
    }

    // A reader builds a line from these runs: empty ones, as Qt's line edit gives,
    // lose the line's last character.
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

protected:
    int Within(int offset) const { return std::clamp(offset, 0, characterCount()); }

private:
    QString Part(int offset, QAccessible::TextBoundaryType kind, int step, int *startOffset, int *endOffset) const
    {
        // -2 is Qt's word for the caret.
        if (offset == -2)
            offset = cursorPosition();
        const QString whole = static_cast<const QAccessibleTextInterface *>(this)->text(0, characterCount());
        return TextPart(whole, offset, kind, step, startOffset, endOffset);
    }
};

// The memo's text as a screen reader reads it, a line being one of the memo's lines.
// Qt's own account asks its document for a place past the end whenever a reader
// asks for the last line, which is where the caret stands after a report, and
// prints a warning each time; every offset here is kept within the text.
class TMemoAccessible : public TTextAccessible
{
public:
    explicit TMemoAccessible(TQtMemo *memo)
        : TTextAccessible(memo, QAccessible::EditableText)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Memo()->isReadOnly();
        state.readOnly = Memo()->isReadOnly();
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return Memo()->toPlainText();
        return QAccessibleWidget::text(kind);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        const QTextCursor cursor = Memo()->textCursor();
        if (selectionIndex != 0 || !cursor.hasSelection()) {
            *startOffset = *endOffset = 0;
            return;
        }
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
    int selectionCount() const override { return Memo()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = Memo()->textCursor();
        cursor.clearSelection();
        Memo()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = Memo()->textCursor();
        cursor.setPosition(Within(startOffset));
        cursor.setPosition(Within(endOffset), QTextCursor::KeepAnchor);
        Memo()->setTextCursor(cursor);
    }

    int cursorPosition() const override { return Memo()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = Memo()->textCursor();
        cursor.setPosition(Within(position));
        Memo()->setTextCursor(cursor);
    }

    QString text(int startOffset, int endOffset) const override
    {
        const int start = Within(startOffset);
        return Memo()->toPlainText().mid(start, std::max(0, Within(endOffset) - start));
    }
    int characterCount() const override { return Memo()->document()->characterCount() - 1; }

    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(Memo()->document());
        cursor.setPosition(Within(offset));
        QRect place = Memo()->cursorRect(cursor);
        const QString character = text(offset, offset + 1);
        place.setWidth(character.isEmpty() || character == QLatin1String("\n")
                           ? 1
                           : Memo()->fontMetrics().horizontalAdvance(character));
        return QRect(Memo()->viewport()->mapToGlobal(place.topLeft()), place.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint inside = Memo()->viewport()->mapFromGlobal(point);
        if (!Memo()->viewport()->rect().contains(inside))
            return -1;
        return Memo()->cursorForPosition(inside).position();
    }

    void scrollToSubstring(int startIndex, int) override
    {
        // Brought into view as the caret would bring it, the caret left where it is.
        QTextCursor cursor(Memo()->document());
        cursor.setPosition(Within(startIndex));
        const QRect place = Memo()->cursorRect(cursor);
        QScrollBar *bar = Memo()->verticalScrollBar();
        if (!Memo()->viewport()->rect().contains(place))
            bar->setValue(cursor.block().blockNumber());
    }

private:
    TQtMemo *Memo() const { return static_cast<TQtMemo *>(widget()); }
};

// A line edit as Qt's own account tells it, with the parts and the runs above.
class TEditAccessible : public TTextAccessible, public QAccessibleEditableTextInterface
{
public:
    explicit TEditAccessible(TQtEdit *edit)
        : TTextAccessible(edit, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return TTextAccessible::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Edit()->isReadOnly();
        state.readOnly = Edit()->isReadOnly();
        state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return Edit()->displayText();
        return QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString &text) override
    {
        if (kind == QAccessible::Value && !Edit()->isReadOnly())
            Edit()->setText(text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        if (selectionIndex != 0 || !Edit()->hasSelectedText()) {
            *startOffset = *endOffset = 0;
            return;
        }
        *startOffset = Edit()->selectionStart();
        *endOffset = *startOffset + static_cast<int>(Edit()->selectedText().size());
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            Edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            Edit()->setSelection(Within(startOffset), Within(endOffset) - Within(startOffset));
    }

    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(Within(position)); }

    QString text(int startOffset, int endOffset) const override
    {
        const int start = Within(startOffset);
        return Edit()->displayText().mid(start, std::max(0, Within(endOffset) - start));
    }
    int characterCount() const override { return static_cast<int>(Edit()->displayText().size()); }

    QRect characterRect(int offset) const override { return Edit()->CharacterRect(Within(offset)); }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint inside = Edit()->mapFromGlobal(point);
        if (!Edit()->rect().contains(inside))
            return -1;
        return Edit()->cursorPositionAt(inside);
    }
    void scrollToSubstring(int, int) override {}

    // QAccessibleEditableTextInterface: as typed, so that the edit's length and checks hold.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (Edit()->isReadOnly())
            return;
        setSelection(0, startOffset, endOffset);
        Edit()->insert(text);
    }

private:
    TQtEdit *Edit() const { return static_cast<TQtEdit *>(widget()); }
};

// The radio group, as Qt's own account tells it, with its caption as its text: a
// reader's review of the screen finds a group's caption only as a text, where it stands.
class TGroupAccessible : public TTextAccessible
{
public:
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    using Relations = QList<QPair<QAccessibleInterface *, QAccessible::Relation>>;
#else
    using Relations = QVector<QPair<QAccessibleInterface *, QAccessible::Relation>>;
#endif

    explicit TGroupAccessible(TQtGroupBox *group)
        : TTextAccessible(group, QAccessible::Grouping)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && Group()->accessibleName().isEmpty())
            return Group()->title();
        return QAccessibleWidget::text(kind);
    }

    // The caption labels the items inside, as in Qt's own account.
    Relations relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && !Group()->title().isEmpty()) {
            for (QWidget *item : Group()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (QAccessibleInterface *account = QAccessible::queryAccessibleInterface(item))
                    related.append({account, QAccessible::Labelled});
            }
        }
        return related;
    }

    // QAccessibleTextInterface: the caption, which takes no caret and no selection.
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const int start = Within(startOffset);
        return Group()->title().mid(start, std::max(0, Within(endOffset) - start));
    }
    int characterCount() const override { return static_cast<int>(Group()->title().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect title = Group()->TitleRect();
        const QFontMetrics metrics = Group()->fontMetrics();
        const QString caption = Group()->title();
        offset = Within(offset);
        const int width = offset < caption.size() ? metrics.horizontalAdvance(caption.mid(offset, 1)) : 1;
        const QPoint place(title.left() + metrics.horizontalAdvance(caption.left(offset)), title.top());
        return {Group()->mapToGlobal(place), QSize(width, title.height())};
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint inside = Group()->mapFromGlobal(point);
        const QRect title = Group()->TitleRect();
        if (!title.contains(inside))
            return -1;
        const QFontMetrics metrics = Group()->fontMetrics();
        const QString caption = Group()->title();
        for (int offset = 0; offset < caption.size(); ++offset) {
            if (title.left() + metrics.horizontalAdvance(caption.left(offset + 1)) > inside.x())
                return offset;
        }
        return characterCount();
    }
    void scrollToSubstring(int, int) override {}

private:
    TQtGroupBox *Group() const { return static_cast<TQtGroupBox *>(widget()); }
};

} // namespace

QAccessibleInterface *ProgramAccessible(const QString &, QObject *object)
{
    if (auto *panel = dynamic_cast<TQtPanel *>(object))
        return new QAccessibleWidget(panel, QAccessible::Grouping);
    if (auto *notice = dynamic_cast<TQtNotice *>(object))
        return new QAccessibleWidget(notice, QAccessible::Notification);
    if (auto *memo = dynamic_cast<TQtMemo *>(object))
        return new TMemoAccessible(memo);
    if (auto *edit = dynamic_cast<TQtEdit *>(object))
        return new TEditAccessible(edit);
    if (auto *group = dynamic_cast<TQtGroupBox *>(object))
        return new TGroupAccessible(group);
    // The window as a frame: a reader reads a window's title from a frame, and a
    // plain widget is told as a filler.
    if (auto *form = dynamic_cast<TNativeForm *>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}
