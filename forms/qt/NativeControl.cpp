// SPDX-License-Identifier: MIT
// What each kind of control does as a Qt widget: its texts, the memo's lines, the
// radio group's items, and the clicks and keys that reach the handlers.
#include "NativeForm.h"

#include "EventLoop.h"
#include "Widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TNativeControl::TNativeControl(const TControlDesign &design, QWidget *widget)
    : design(design)
    , widget(widget)
{
    if (design.Kind == TControlKind::RadioGroup)
        ChooseByArrowKeys();
}

QRadioButton *TNativeControl::Item(int index) const
{
    return widget->findChild<QRadioButton *>(QString::fromLatin1(design.Name) + QStringLiteral("Item")
                                                 + QString::number(index),
                                             Qt::FindDirectChildrenOnly);
}

void TNativeControl::Show()
{
    widget->show();
}

void TNativeControl::Hide()
{
    widget->hide();
}

void TNativeControl::SetFocus()
{
    widget->setFocus(Qt::OtherFocusReason);
}

std::u16string TNativeControl::Text() const
{
    switch (design.Kind) {
    case TControlKind::Edit:
        return static_cast<const QLineEdit *>(widget.data())->text().toStdU16String();
    case TControlKind::StaticText:
        return static_cast<const QLabel *>(widget.data())->text().toStdU16String();
    case TControlKind::Memo:
        return static_cast<const TQtMemo *>(widget.data())->Text().toStdU16String();
    default:
        return {};
    }
}

void TNativeControl::SetText(std::u16string_view text)
{
    switch (design.Kind) {
    case TControlKind::Edit:
        static_cast<QLineEdit *>(widget.data())->setText(ToQString(text));
        break;
    case TControlKind::StaticText:
        static_cast<TQtStaticText *>(widget.data())->SetText(ToQString(text));
        break;
    case TControlKind::Memo:
        static_cast<TQtMemo *>(widget.data())->Clear();
        if (!text.empty())
            static_cast<TQtMemo *>(widget.data())->Append(ToQString(text));
        break;
    default:
        break;
    }
}

void TNativeControl::Append(std::u16string_view line)
{
    static_cast<TQtMemo *>(widget.data())->Append(ToQString(line));
}

void TNativeControl::Clear()
{
    if (design.Kind == TControlKind::Memo)
        static_cast<TQtMemo *>(widget.data())->Clear();
    else
        SetText({});
}

int TNativeControl::ItemIndex() const
{
    for (int i = 0; i < static_cast<int>(design.Items.size()); ++i) {
        if (Item(i)->isChecked())
            return i;
    }
    return -1;
}

void TNativeControl::OnClick(TNativeForm &form, std::function<void()> handler)
{
    if (design.Kind == TControlKind::Button) {
        QObject::connect(static_cast<QPushButton *>(widget.data()), &QPushButton::clicked, &form,
                         [&form, handler = std::move(handler)] { form.Dispatch(handler); });
        return;
    }
    // A radio group's: another item became selected.
    for (int i = 0; i < static_cast<int>(design.Items.size()); ++i) {
        QObject::connect(Item(i), &QRadioButton::toggled, &form, [&form, handler](bool checked) {
            if (checked)
                form.Dispatch(handler);
        });
    }
}

void TNativeControl::OnKeyPress(TNativeForm &form, std::function<void(char16_t &)> handler)
{
    auto *edit = static_cast<QLineEdit *>(widget.data());
    new TEventHook(edit, [&form, edit, handler = std::move(handler)](QEvent *event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const auto modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        QString typed = key->text();
        if (enter) {
            // As Windows does: Enter types 13, Ctrl+Enter 10, Alt+Enter nothing, on
            // the main keyboard and the keypad alike.
            typed = modifiers == Qt::NoModifier        ? QString(QChar(13))
                    : modifiers == Qt::ControlModifier ? QString(QChar(10))
                                                       : QString();
        } else if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) {
            typed.clear(); // a shortcut, not a character
        }
        if (typed.isEmpty())
            return false;

        QString replaced;
        for (QChar c : std::as_const(typed)) {
            char16_t character = c.unicode();
            form.Dispatch([&handler, &character] { handler(character); });
            if (character != 0)
                replaced += QChar(character);
        }
        if (replaced == typed)
            return false;
        // The handler replaced or swallowed the character: the edit takes what it left.
        if (!edit->isReadOnly()) {
            for (QChar c : std::as_const(replaced)) {
                if (c.unicode() >= 32)
                    edit->insert(QString(c));
            }
        }
        return true;
    });
}

// As Windows does in a group of radio buttons: Down and Right select the next item,
// Up and Left the one before, wrapping round, whether or not one was selected.
void TNativeControl::ChooseByArrowKeys()
{
    const int count = static_cast<int>(design.Items.size());
    for (int i = 0; i < count; ++i) {
        QRadioButton *item = Item(i);
        new TEventHook(item, [this, i, count](QEvent *event) {
            if (event->type() != QEvent::KeyPress)
                return false;
            const auto *key = static_cast<QKeyEvent *>(event);
            if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
                return false;
            int step = 0;
            switch (key->key()) {
            case Qt::Key_Down:
            case Qt::Key_Right:
                step = 1;
                break;
            case Qt::Key_Up:
            case Qt::Key_Left:
                step = -1;
                break;
            default:
                return false;
            }
            QRadioButton *next = Item((i + step + count) % count);
            next->setFocus(Qt::TabFocusReason);
            next->click();
            return true;
        });
    }
}
