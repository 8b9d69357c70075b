// SPDX-License-Identifier: MIT
#include "Accessible.h"

#include "Widgets.h"

#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// The memo's text as a screen reader reads it, a line being one of the memo's lines.
// Qt's own account asks its document for a place past the end whenever a reader
// asks for the last line, which is where the caret stands after a report, and
// prints a warning each time; every offset here is kept within the text.
class TMemoAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TMemoAccessible(TQtMemo *memo)
        : QAccessibleWidget(memo, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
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

    // The memo has one face and one colour throughout: the whole text is one run.
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    TQtMemo *Memo() const { return static_cast<TQtMemo *>(widget()); }
    int Within(int offset) const { return std::clamp(offset, 0, characterCount()); }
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
    return nullptr;
}
