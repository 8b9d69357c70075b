// SPDX-License-Identifier: MIT
// The window built from its stored design: its widgets, their faces, names and
// tab order, where the window stands, its activation, and how its handlers run.
#include "NativeForm.h"

#include "EventLoop.h"
#include "Shell.h"
#include "Widgets.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>

#include <cmath>
#include <cstring>

namespace {

// Every window of the program, in the order they were made; the first is the main one.
QList<QPointer<TNativeForm>> &Forms()
{
    static QList<QPointer<TNativeForm>> forms;
    return forms;
}


// The design's heights are pixels, as its places and sizes are: Qt scales all of
// them alike with the screen, so the texts keep fitting their controls at any DPI.
int PixelSize(const TDesignFont &font)
{
    return std::abs(font.Height);
}


QWidget *MakeWidget(const TControlDesign &design, QWidget *parent)
{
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
        auto *group = new QGroupBox(text, parent);
        const int columns = std::max(design.Columns, 1);
        const int rows = static_cast<int>((design.Items.size() + columns - 1) / columns);
        const int columnWidth = (design.Width - 16) / columns;
        const int rowHeight = rows > 0 ? (design.Height - 24) / rows : 0;
        for (std::size_t i = 0; i < design.Items.size(); ++i) {
            auto *item = new QRadioButton(ToQString(design.Items[i]), group);
            item->setObjectName(QString::fromLatin1(design.Name) + QStringLiteral("Item")
                                + QString::number(i));
            const int column = static_cast<int>(i) % columns;
            const int row = static_cast<int>(i) / columns;
            item->setGeometry(8 + column * columnWidth, 17 + row * std::max(rowHeight, 17),
                              columnWidth - 1, 17);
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
        auto *panel = new QFrame(parent);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        panel->setLineWidth(1);
        return panel;
    }
    case TControlKind::Edit: {
        auto *edit = new TQtEdit(text, parent);
        edit->setMaxLength(32767); // as Windows limits a single-line edit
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

// A label's buddy is the edit that stands to its right on the same line, as the
// size fields stand beside their labels.
void SetBuddies(TNativeForm &form)
{
    for (const auto &label : form.Controls()) {
        if (label->Design().Kind != TControlKind::Label)
            continue;
        const TNativeControl *nearest = nullptr;
        for (const auto &edit : form.Controls()) {
            const TControlDesign &at = edit->Design();
            if (at.Kind == TControlKind::Edit && std::strcmp(at.Parent, label->Design().Parent) == 0
                && at.Top == label->Design().Top && at.Left > label->Design().Left
                && (!nearest || at.Left < nearest->Design().Left))
                nearest = edit.get();
        }
        if (nearest)
            static_cast<QLabel *>(label->Widget())->setBuddy(nearest->Widget());
    }
}

// The widgets that take the focus, in the design's order: each parent's controls
// by their tab order, a panel's controls where the panel stands.
void CollectTabOrder(const TNativeForm &form, const char *parent, QList<QWidget *> &order)
{
    std::vector<const TNativeControl *> children;
    for (const auto &control : form.Controls()) {
        if (std::strcmp(control->Design().Parent, parent) == 0 && control->Design().TabOrder >= 0)
            children.push_back(control.get());
    }
    std::stable_sort(children.begin(), children.end(), [](auto *a, auto *b) {
        return a->Design().TabOrder < b->Design().TabOrder;
    });
    for (const TNativeControl *child : children) {
        switch (child->Design().Kind) {
        case TControlKind::Panel:
            CollectTabOrder(form, child->Design().Name, order);
            break;
        case TControlKind::RadioGroup:
            for (QRadioButton *item :
                 child->Widget()->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly))
                order << item;
            break;
        case TControlKind::Button:
        case TControlKind::Edit:
        case TControlKind::Memo:
            order << child->Widget();
            break;
        default:
            break;
        }
    }
}

// Whether every text of the window fits its control in the window's font.
bool TextsFit(const TNativeForm &form)
{
    for (const auto &control : form.Controls()) {
        QWidget *widget = control->Widget();
        QList<QWidget *> parts{widget};
        if (control->Design().Kind == TControlKind::RadioGroup)
            parts += widget->findChildren<QWidget *>();
        for (QWidget *part : parts) {
            QString text;
            int available = part->width();
            if (auto *button = qobject_cast<QPushButton *>(part)) {
                QStyleOptionButton option;
                option.initFrom(button);
                text = button->text();
                available = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
            } else if (auto *radio = qobject_cast<QRadioButton *>(part)) {
                QStyleOptionButton option;
                option.initFrom(radio);
                text = radio->text();
                available = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).width();
            } else if (auto *group = qobject_cast<QGroupBox *>(part)) {
                text = group->title();
                available = group->width() - 16;
            } else if (auto *label = qobject_cast<QLabel *>(part)) {
                if (control->Design().Kind == TControlKind::StaticText)
                    continue;
                text = label->text();
            }
            if (text.isEmpty())
                continue;
            const QFontMetrics metrics = part->fontMetrics();
            if (metrics.horizontalAdvance(text) > available || metrics.height() > part->height())
                return false;
        }
    }
    return true;
}

// Where the design's font is missing, the window takes the first installed face
// in which every text fits its control: a face of the same widths first.
void UseFittingFont(TNativeForm &form, const QString &designFamily)
{
    QFont font = form.font();
    // Resolved once here: left to Qt, every control's font would search the
    // system's fallbacks for the missing family on its own.
    if (QFontInfo(font).family() == designFamily)
        return;
    QStringList candidates{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                           QStringLiteral("Arimo")};
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QStringList installed = QFontDatabase::families();
#else
    const QStringList installed = QFontDatabase().families();
#endif
    candidates += installed;
    // Then the same faces narrowed, where a condensed cut is installed.
    QString fallback;
    for (const int stretch : {int(QFont::Unstretched), int(QFont::SemiCondensed), int(QFont::Condensed)}) {
        font.setStretch(stretch);
        for (const QString &family : std::as_const(candidates)) {
            if (!installed.contains(family))
                continue;
            font.setFamily(family);
            form.setFont(font);
            if (fallback.isEmpty())
                fallback = family;
            if (TextsFit(form))
                return;
        }
    }
    if (!fallback.isEmpty()) {
        font.setFamily(fallback);
        font.setStretch(QFont::Unstretched);
        form.setFont(font);
    }
}

// The outer frame, not only the client area, stands where the design puts it.
void SetFrameGeometry(QWidget *window, const QRect &frame)
{
    // The frame is only known once the window manager has taken the window, which
    // at the latest is when the window first becomes active; from then on the
    // geometry is the user's.
    auto fit = [window, frame] {
        const QWindow *handle = window->windowHandle();
        window->setGeometry(frame.marginsRemoved(handle ? handle->frameMargins() : QMargins()));
    };
    fit();
    auto done = std::make_shared<bool>(false);
    new TEventHook(window, [fit, done](QEvent *event) {
        if (*done)
            return false;
        if (event->type() == QEvent::Show)
            fit();
        if (event->type() == QEvent::WindowActivate) {
            fit();
            *done = true;
        }
        return false;
    });
}

} // namespace

TNativeForm::TNativeForm(const TFormDesign &design)
    : design(design)
{
    setObjectName(QString::fromLatin1(design.Name));
    setWindowTitle(ToQString(design.Caption));
    QFont font(ToQString(design.FontName));
    font.setPixelSize(PixelSize(design.Font));
    font.setBold(design.Font.Bold);
    setFont(font);

    for (const TControlDesign &row : design.Controls) {
        QWidget *parent = this;
        if (std::strcmp(row.Parent, design.Name) != 0)
            parent = Find(row.Parent, TControlKind::Panel).Widget();
        QWidget *widget = MakeWidget(row, parent);
        widget->setObjectName(QString::fromLatin1(row.Name));
        widget->setGeometry(row.Left, row.Top, row.Width, row.Height);
        if (row.Font.Height != design.Font.Height || row.Font.Bold != design.Font.Bold) {
            // Only the size and the weight are its own; the family stays the window's.
            QFont own;
            own.setPixelSize(PixelSize(row.Font));
            own.setBold(row.Font.Bold);
            widget->setFont(own);
        }
        if (row.Kind == TControlKind::StaticText)
            static_cast<TQtStaticText *>(widget)->SetText(ToQString(row.Text));
        if (!row.SpokenName.empty())
            widget->setAccessibleName(ToQString(row.SpokenName));
        widget->setVisible(row.Visible);
        controls.push_back(std::make_unique<TNativeControl>(row, widget));
    }
    SetBuddies(*this);

    QList<QWidget *> order;
    CollectTabOrder(*this, design.Name, order);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
    if (!order.isEmpty())
        order.first()->setFocus();

    UseFittingFont(*this, font.family());
    SetFrameGeometry(this, QRect(design.Left, design.Top, design.Width, design.Height));
    Forms() << this;
}

TNativeForm::~TNativeForm()
{
    Forms().removeAll(this);
}

TNativeForm *TNativeForm::Main()
{
    for (const QPointer<TNativeForm> &form : Forms()) {
        if (form)
            return form;
    }
    return nullptr;
}

TNativeControl &TNativeForm::Find(const char *name, TControlKind kind)
{
    for (const auto &control : controls) {
        if (std::strcmp(control->Design().Name, name) == 0 && control->Design().Kind == kind)
            return *control;
    }
    StopForMissingControl(design.Name, name);
}

TNativeControl *TNativeForm::ControlOf(const QWidget *widget) const
{
    for (; widget; widget = widget->parentWidget()) {
        for (const auto &control : controls) {
            if (control->Widget() == widget)
                return control.get();
        }
    }
    return nullptr;
}

void TNativeForm::OnActivate(std::function<void()> handler)
{
    auto raised = std::make_shared<bool>(false);
    auto raiseOnce = [this, raised, handler = std::move(handler)] {
        if (*raised)
            return;
        *raised = true;
        Dispatch(handler);
    };
    new TEventHook(this, [this, raiseOnce](QEvent *event) {
        if (event->type() == QEvent::WindowActivate) {
            raiseOnce();
        } else if (event->type() == QEvent::Show) {
            // Some window systems never report the window active. Queued here, the
            // handler still runs before the first input from the window system.
            QMetaObject::invokeMethod(this, raiseOnce, Qt::QueuedConnection);
        }
        return false;
    });
}

void TNativeForm::Dispatch(const std::function<void()> &handler)
{
    RunHandler(handler, ShowErrorBox);
}
