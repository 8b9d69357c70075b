// SPDX-License-Identifier: MIT
#ifndef WIDGETS_H
#define WIDGETS_H

// The Qt widgets that behave as the window's controls must where Qt's own differ.

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <qdrawutil.h>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QRegularExpression>
#include <QStylePainter>

// Enter, keypad Enter and Space on a focused button press it; no button is the
// window's default, so Enter in an edit never reaches one.
class TQtButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if (enter && modifiers == Qt::NoModifier && !event->isAutoRepeat()) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// The radio group as the design draws it, and Windows and the page with it: the caption
// on the frame's top line, which is broken behind it, and the items inside the frame.
// Qt's styles put the caption above the frame and the frame's line lower, where the
// design's items stand.
class TQtGroupBox : public QGroupBox
{
public:
    TQtGroupBox(const QString &title, QWidget *parent)
        : QGroupBox(title, parent)
    {
        // Qt tells a reader of the caption while the group is still a plain QGroupBox,
        // and the account it makes then is Qt's own, without the caption as a text:
        // made anew now, it is the program's.
        if (QAccessibleInterface *account = QAccessible::queryAccessibleInterface(this);
            account && !account->textInterface())
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(account));
    }

    // Where the caption stands: a line of the font from the top, after the frame's corner.
    QRect CaptionRect() const
    {
        const QFontMetrics metrics = fontMetrics();
        return {CaptionLeft, 0, metrics.horizontalAdvance(title()) + 2 * CaptionGap, metrics.height()};
    }

    // Where the caption's text stands, inside the gap.
    QRect TitleRect() const { return CaptionRect().adjusted(CaptionGap, 0, -CaptionGap, 0); }

    // The frame's top line runs through the caption's middle.
    int FrameTop() const { return fontMetrics().height() / 2; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        const QRect caption = CaptionRect();
        // An etched line in the palette's shades, as Windows draws a group's frame: the
        // styles' own group frame keeps its line a caption's height below the rectangle given.
        painter.save();
        painter.setClipRegion(QRegion(rect()) - QRegion(caption.left(), 0, caption.width(), FrameTop() + 2));
        qDrawShadeRect(&painter, rect().adjusted(0, FrameTop(), 0, 0), palette(), true, 1, 0);
        painter.restore();
        painter.drawItemText(TitleRect(), Qt::AlignLeft | Qt::AlignVCenter,
                             palette(), isEnabled(), title(), QPalette::WindowText);
    }

private:
    static constexpr int CaptionLeft = 6;
    static constexpr int CaptionGap = 2;
};

// A single-line edit takes only the first line of what is pasted into it.
class TQtEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

    // Where the character at the offset stands on the screen, reckoned from the
    // caret's place, which takes in the edit's frame, margins and scrolling.
    QRect CharacterRect(int offset) const
    {
        const QString shown = displayText();
        const QFontMetrics metrics = fontMetrics();
        const QRect caret = cursorRect();
        const int x = caret.center().x() + 1 + metrics.horizontalAdvance(shown.left(offset))
                      - metrics.horizontalAdvance(shown.left(cursorPosition()));
        const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.mid(offset, 1)) : 1;
        return {mapToGlobal(QPoint(x, caret.top())), QSize(width, caret.height())};
    }

    void PasteFirstLine(QClipboard::Mode mode)
    {
        QString line = QGuiApplication::clipboard()->text(mode);
        const qsizetype end = line.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        if (end >= 0)
            line.truncate(end);
        if (!isReadOnly())
            insert(line);
    }

protected:
    // Not every Qt names the menu's paste command; every Qt captions it in its own words.
    static QAction *PasteCommand(const QMenu *menu)
    {
        const QString caption = QLineEdit::tr("&Paste");
        for (QAction *action : menu->actions()) {
            if (action->objectName() == QLatin1String("edit-paste")
                || action->text().section(QChar(u'\t'), 0, 0) == caption)
                return action;
        }
        return nullptr;
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event == QKeySequence::Paste) {
            PasteFirstLine(QClipboard::Clipboard);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
            PasteFirstLine(QClipboard::Selection);
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent *event) override
    {
        QMenu *menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction *paste = PasteCommand(menu)) {
            QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
            connect(paste, &QAction::triggered, this, [this] { PasteFirstLine(QClipboard::Clipboard); });
        }
        menu->popup(event->globalPos());
    }
};

// Keeps its width fitted to its text, as the echo of typed entries needs.
class TQtStaticText : public QLabel
{
public:
    using QLabel::QLabel;

    void SetText(const QString &text)
    {
        setText(text);
        FitWidth();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            FitWidth();
    }

private:
    void FitWidth() { resize(fontMetrics().horizontalAdvance(text()), height()); }
};

// The memo: the report is the program's output, so undo takes back only what the
// user typed.
class TQtMemo : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

    void Clear()
    {
        setUndoRedoEnabled(false);
        clear();
        setUndoRedoEnabled(true);
    }

    void AppendLines(const QString &lines)
    {
        setUndoRedoEnabled(false);
        appendPlainText(lines);
        setUndoRedoEnabled(true);
    }
};

// A panel: a raised bevel round a group of controls. Qt reports a plain frame to
// assistive technologies as a frame, which a screen reader takes for a window of
// its own that is not active, and says nothing of the controls inside.
//
// Shown, it makes its labels' accounts anew: a reader that met a label while the panel
// was hidden keeps it as not visible, for Qt tells of the panel's showing alone, and its
// review of the screen would never read the label.
class TQtPanel : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void showEvent(QShowEvent *event) override
    {
        QFrame::showEvent(event);
        if (!QAccessible::isActive())
            return;
        for (QLabel *label : findChildren<QLabel *>()) {
            if (!label->isVisibleTo(this))
                continue;
            {
                QAccessibleEvent gone(label, QAccessible::ObjectDestroyed);
                QAccessible::updateAccessibility(&gone);
            }
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(label)));
            QAccessibleEvent made(label, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&made);
        }
    }
};

// What the program tells a screen reader that the user did not move to: each
// announcement is this object's name, shown anew, so that AT-SPI carries it as a
// notification; a newer one takes the place of the one before. It is never seen.
class TQtNotice : public QWidget
{
public:
    explicit TQtNotice(QWidget *parent)
        : QWidget(parent)
    {
        setGeometry(0, 0, 0, 0);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
        // Its account is made with the window, not at its first announcement: made
        // after a dialog has come and gone, it can take the number of one of the
        // dialog's objects, whose role a reader still holds for that number (Qt 5
        // numbers its accounts so), and the notification is then taken for a label.
        QAccessible::queryAccessibleInterface(this);
    }

    void Say(const QString &text)
    {
        setAccessibleName(text);
        // Shown anew only for a reader that listens: a window never speaks without one.
        if (QAccessible::isActive()) {
            hide();
            show();
        }
    }
};

#endif // WIDGETS_H
