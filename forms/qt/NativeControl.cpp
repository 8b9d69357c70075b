// SPDX-License-Identifier: MIT
// What each kind of control is as a Qt widget: its texts, the memo's lines, the
// radio group's items, and the clicks and keys that reach the handlers.
#include "NativeControl.h"

#include "EventHook.h"
#include "NativeForm.h"
#include "Widgets.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TNativeControl::TNativeControl(TNativeForm &form, const TControlDesign &design, QWidget *parent)
    : TNativeControlBase(form, design)
    , widget(MakeWidget(parent))
{
    widget->setObjectName(QString::fromLatin1(design.Name));
    widget->setGeometry(design.Left, design.Top, design.Width, design.Height);
    if (design.Kind == TControlKind::StaticText)
        SetText(design.Text); // which fits its width to it
    ListenForClicks();
    ListenForKeys();
}

TNativeControl::~TNativeControl() = default;

QWidget *TNativeControl::MakeWidget(QWidget *parent)
{
    const TControlDesign &design = Design();
    const QString text = ToQString(design.Text);
    switch (design.Kind) {
    case TControlKind::Label: {
        auto *label = new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case TControlKind::Button: {
        auto *button = new TQtButton(text, parent);
        button->setAutoDefault(false);
        return button;
    }
    case TControlKind::RadioGroup: {
        auto *group = new TQtGroupBox(text, parent);
        for (int i = 0; i < static_cast<int>(design.Items.size()); ++i) {
            auto *item = new QRadioButton(ToQString(design.Items[i]), group);
            item->setObjectName(QString::fromLatin1(design.Name) + QStringLiteral("Item")
                                + QString::number(i));
            const TBox box = DesignedRadioItemBox(design, i);
            item->setGeometry(box.Left, box.Top, box.Width, box.Height);
        }
        return group;
    }
    case TControlKind::Memo: {
        auto *memo = new TQtMemo(text, parent);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setTabChangesFocus(true);
        return memo;
    }
    case TControlKind::Panel: {
        auto *panel = new TQtPanel(parent);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        panel->setLineWidth(1);
        return panel;
    }
    case TControlKind::Edit: {
        auto *edit = new TQtEdit(text, parent);
        edit->setMaxLength(EditLimit);
        return edit;
    }
    case TControlKind::StaticText: {
        auto *label = new TQtStaticText(parent);
        label->setTextFormat(Qt::PlainText);
        label->setFocusPolicy(Qt::NoFocus);
        return label;
    }
    }
    return nullptr;
}

QRadioButton *TNativeControl::Item(int index) const
{
    return widget->findChild<QRadioButton *>(QString::fromLatin1(Design().Name) + QStringLiteral("Item")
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
    if (auto *edit = qobject_cast<const QLineEdit *>(widget.data()))
        return edit->text().toStdU16String();
    if (auto *label = qobject_cast<const QLabel *>(widget.data()))
        return label->text().toStdU16String();
    return {}; // the API reads no other kind's
}

void TNativeControl::SetText(std::u16string_view text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget.data()))
        edit->setText(ToQString(text));
    else if (Design().Kind == TControlKind::StaticText)
        static_cast<TQtStaticText *>(widget.data())->SetText(ToQString(text));
}

void TNativeControl::EmptyMemo()
{
    static_cast<TQtMemo *>(widget.data())->Clear();
}

void TNativeControl::AppendLines(const std::vector<std::u16string> &lines)
{
    QStringList shown;
    for (const std::u16string &line : lines)
        shown << ToQString(line);
    static_cast<TQtMemo *>(widget.data())->AppendLines(shown.join(QChar(u'\n')));
}

int TNativeControl::ItemIndex() const
{
    for (int i = 0; i < static_cast<int>(Design().Items.size()); ++i) {
        if (Item(i)->isChecked())
            return i;
    }
    return -1;
}

void TNativeControl::ListenForClicks()
{
    switch (Design().Kind) {
    case TControlKind::Button:
        QObject::connect(static_cast<QPushButton *>(widget.data()), &QPushButton::clicked, widget,
                         [this] { OnClicked(); });
        break;
    case TControlKind::RadioGroup:
        for (int i = 0; i < static_cast<int>(Design().Items.size()); ++i) {
            QObject::connect(Item(i), &QRadioButton::toggled, widget, [this](bool checked) {
                if (checked)
                    OnItemSelected();
            });
        }
        ChooseByArrowKeys();
        break;
    case TControlKind::Label:
    case TControlKind::Memo:
    case TControlKind::Panel:
    case TControlKind::Edit:
    case TControlKind::StaticText:
        break;
    }
}

void TNativeControl::ListenForKeys()
{
    if (Design().Kind != TControlKind::Edit)
        return;
    new TEventHook(widget, [this](QEvent *event) {
        return event->type() == QEvent::KeyPress && OnKeyDown(*static_cast<QKeyEvent *>(event));
    });
}

void TNativeControl::OnClicked()
{
    RaiseClick();
}

void TNativeControl::OnItemSelected()
{
    RaiseClick();
}

bool TNativeControl::OnKeyDown(const QKeyEvent &key)
{
    auto *edit = static_cast<QLineEdit *>(widget.data());
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    const auto modifiers = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    QString typed = key.text();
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
        OnCharacter(character);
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
}

void TNativeControl::OnCharacter(char16_t &character)
{
    RaiseKeyPress(character);
}

// As Windows does in a group of radio buttons: Down and Right select the next item,
// Up and Left the one before, wrapping round, whether or not one was selected.
void TNativeControl::ChooseByArrowKeys()
{
    const int count = static_cast<int>(Design().Items.size());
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
