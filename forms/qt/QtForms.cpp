#include "QtForms.h"

#include "Shell.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <cmath>
#include <cstdio>
#include <cstdlib>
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

// Passes the events of one object to a function, which may take them away from it.
class EventHook : public QObject
{
public:
    EventHook(QObject *target, std::function<bool(QEvent *)> hook)
        : QObject(target)
        , hook(std::move(hook))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return hook(event); }

private:
    std::function<bool(QEvent *)> hook;
};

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

// A single-line edit takes only the first line of what is pasted into it.
class TQtEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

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
        if (auto *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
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

// The information dialog and the error box: centred on the screen that holds the
// main window, owned by it, and never minimised out of sight while it blocks it.
class TQtMessageBox : public QMessageBox
{
public:
    TQtMessageBox(Icon icon, const QString &text)
        : QMessageBox(icon, ToQString(TApplication::Title()), text, QMessageBox::Ok, MainWindow(),
                      Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    {
        setTextFormat(Qt::PlainText);
        setWindowModality(Qt::ApplicationModal);
        // The button's text is the program's own, whatever language Qt speaks.
        button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    }

    void ExecCentred()
    {
        for (const QPointer<TNativeForm> &form : Forms()) {
            if (form)
                form->FlushMemos();
        }
        // Not every window system hands the focus back when the box goes (none does
        // without a window manager): the window that had it takes it back, and with
        // it the focus returns to the control that had it.
        const QPointer<QWidget> previous = QApplication::activeWindow();
        exec();
        if (previous)
            previous->activateWindow();
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        // Until the window manager has framed the box, its frame is taken to be the
        // main window's.
        const QWidget *main = MainWindow();
        const QWindow *handle = main ? main->windowHandle() : nullptr;
        Centre(handle ? handle->frameMargins() : QMargins());
    }

    bool event(QEvent *event) override
    {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::WindowActivate && windowHandle())
            Centre(windowHandle()->frameMargins());
        if (event->type() == QEvent::WindowStateChange && isMinimized())
            QTimer::singleShot(0, this, [this] { setWindowState(windowState() & ~Qt::WindowMinimized); });
        return handled;
    }

private:
    void Centre(const QMargins &frame)
    {
        const QWidget *main = MainWindow();
        const QScreen *screen = main ? main->screen() : QGuiApplication::primaryScreen();
        const QRect available = screen->availableGeometry();
        const QSize outer = size().grownBy(frame);
        const QPoint topLeft = available.center() - QPoint(outer.width() / 2, outer.height() / 2)
                               + QPoint(1, 1);
        move(topLeft + QPoint(frame.left(), frame.top()) - (geometry().topLeft() - pos()));
    }
};

QRadioButton *Item(const TNativeControl &radioGroup, int index)
{
    return radioGroup.Widget->findChild<QRadioButton *>(
        QString::fromLatin1(radioGroup.Design->Name) + QStringLiteral("Item") + QString::number(index),
        Qt::FindDirectChildrenOnly);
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
        auto *memo = new QPlainTextEdit(text, parent);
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
        edit->setMaxLength(32767); // a single-line edit's limit on the designed platform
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

// What a screen reader says for the edits, which show no label of their own, and
// the memo; every other control is named by its visible text.
QString AccessibleName(const char *name)
{
    static const struct
    {
        const char *control;
        const char16_t *name;
    } names[]{
        {"Edit1", u"Размерность 1 множества"},
        {"Edit3", u"Размерность 2 множества"},
        {"Edit4", u"Следующий элемент 1 множества"},
        {"Edit6", u"Следующий элемент 2 множества"},
        {"Memo1", u"Результат"},
    };
    for (const auto &row : names) {
        if (std::strcmp(row.control, name) == 0)
            return QString::fromUtf16(row.name);
    }
    return QString();
}

// A label's buddy is the edit that stands to its right on the same line, as the
// size fields stand beside their labels.
void SetBuddies(TNativeForm &form)
{
    for (const auto &label : form.Controls) {
        if (label->Design->Kind != TControlKind::Label)
            continue;
        const TNativeControl *nearest = nullptr;
        for (const auto &edit : form.Controls) {
            const TControlDesign &at = *edit->Design;
            if (at.Kind == TControlKind::Edit && std::strcmp(at.Parent, label->Design->Parent) == 0
                && at.Top == label->Design->Top && at.Left > label->Design->Left
                && (!nearest || at.Left < nearest->Design->Left))
                nearest = edit.get();
        }
        if (nearest)
            static_cast<QLabel *>(label->Widget.data())->setBuddy(nearest->Widget);
    }
}

// The widgets that take the focus, in the design's order: each parent's controls
// by their tab order, a panel's controls where the panel stands.
void CollectTabOrder(const TNativeForm &form, const char *parent, QList<QWidget *> &order)
{
    std::vector<const TNativeControl *> children;
    for (const auto &control : form.Controls) {
        if (std::strcmp(control->Design->Parent, parent) == 0 && control->Design->TabOrder >= 0)
            children.push_back(control.get());
    }
    std::stable_sort(children.begin(), children.end(), [](auto *a, auto *b) {
        return a->Design->TabOrder < b->Design->TabOrder;
    });
    for (const TNativeControl *child : children) {
        switch (child->Design->Kind) {
        case TControlKind::Panel:
            CollectTabOrder(form, child->Design->Name, order);
            break;
        case TControlKind::RadioGroup:
            for (QRadioButton *item :
                 child->Widget->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly))
                order << item;
            break;
        case TControlKind::Button:
        case TControlKind::Edit:
        case TControlKind::Memo:
            order << child->Widget;
            break;
        default:
            break;
        }
    }
}

// Whether every text of the window fits its control in the window's font.
bool TextsFit(const TNativeForm &form)
{
    for (const auto &control : form.Controls) {
        QWidget *widget = control->Widget;
        QList<QWidget *> parts{widget};
        if (control->Design->Kind == TControlKind::RadioGroup)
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
                if (control->Design->Kind == TControlKind::StaticText)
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
    new EventHook(window, [fit, done](QEvent *event) {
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

// Messages Qt prints before there is a window; see TApplication.
QtMessageHandler previousHandler = nullptr;

// Made and ended by TApplication: Qt's application object must go before Qt's own
// statics do.
std::unique_ptr<QApplication> application;
std::unique_ptr<QTranslator> translator;

void StartupMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        // Qt found no display to show the window on and would abort.
        std::fputs("setclass: there is no display to show the window on.\n", stderr);
        std::exit(1);
    }
    // Qt's own account of the failed connection comes just before; one sentence is enough.
    if (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0)
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

QWidget *MainWindow()
{
    for (const QPointer<TNativeForm> &form : Forms()) {
        if (form)
            return form;
    }
    return nullptr;
}

TNativeForm::TNativeForm(const TFormDesign &design)
    : Design(design)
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
            parent = Find(row.Parent, TControlKind::Panel)->Widget;
        auto control = std::make_unique<TNativeControl>();
        control->Design = &row;
        control->Widget = MakeWidget(row, parent);
        control->Widget->setObjectName(QString::fromLatin1(row.Name));
        control->Widget->setGeometry(row.Left, row.Top, row.Width, row.Height);
        if (row.Font.Height != design.Font.Height || row.Font.Bold != design.Font.Bold) {
            // Only the size and the weight are its own; the family stays the window's.
            QFont own;
            own.setPixelSize(PixelSize(row.Font));
            own.setBold(row.Font.Bold);
            control->Widget->setFont(own);
        }
        if (row.Kind == TControlKind::StaticText)
            static_cast<TQtStaticText *>(control->Widget.data())->SetText(ToQString(row.Text));
        const QString accessibleName = AccessibleName(row.Name);
        if (!accessibleName.isEmpty())
            control->Widget->setAccessibleName(accessibleName);
        control->Widget->setVisible(row.Visible);
        Controls.push_back(std::move(control));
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

TNativeControl *TNativeForm::Find(const char *name, TControlKind kind)
{
    for (const auto &control : Controls) {
        if (std::strcmp(control->Design->Name, name) == 0 && control->Design->Kind == kind)
            return control.get();
    }
    qFatal("The window's design has no control %s of this kind", name);
}

TNativeControl *TNativeForm::ControlOf(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        for (const auto &control : Controls) {
            if (control->Widget == widget)
                return control.get();
        }
    }
    return nullptr;
}

void TNativeForm::Dispatch(const std::function<void()> &handler)
{
    RunHandler(handler);
    FlushMemos();
}

void TNativeForm::FlushMemos()
{
    for (const auto &control : Controls) {
        if (control->PendingLines.isEmpty())
            continue;
        auto *memo = static_cast<QPlainTextEdit *>(control->Widget.data());
        // The report is the program's output: undo takes back only what the user typed.
        memo->setUndoRedoEnabled(false);
        memo->appendPlainText(control->PendingLines.join(QChar(u'\n')));
        memo->setUndoRedoEnabled(true);
        control->PendingLines.clear();
    }
}

TControl::TControl(TForm &form, const char *name, TControlKind kind)
    : native(form.Native().Find(name, kind))
{
}

void TControl::Show()
{
    native->Widget->show();
}

void TControl::Hide()
{
    native->Widget->hide();
}

void TControl::SetFocus()
{
    native->Widget->setFocus(Qt::OtherFocusReason);
}

int TRadioGroup::ItemIndex() const
{
    for (int i = 0; i < static_cast<int>(Native().Design->Items.size()); ++i) {
        if (Item(Native(), i)->isChecked())
            return i;
    }
    return -1;
}

void TMemo::Clear()
{
    // Lines are written in one piece once the handler is done: a line at a time
    // would lay out the memo again for every member.
    Native().PendingLines.clear();
    auto *memo = static_cast<QPlainTextEdit *>(Native().Widget.data());
    memo->setUndoRedoEnabled(false);
    memo->clear();
    memo->setUndoRedoEnabled(true);
}

void TMemo::Append(std::u16string_view line)
{
    Native().PendingLines << ToQString(line);
}

std::u16string TEdit::Text() const
{
    return static_cast<QLineEdit *>(Native().Widget.data())->text().toStdU16String();
}

void TEdit::SetText(std::u16string_view text)
{
    static_cast<QLineEdit *>(Native().Widget.data())->setText(ToQString(text));
}

std::u16string TStaticText::Text() const
{
    return static_cast<QLabel *>(Native().Widget.data())->text().toStdU16String();
}

void TStaticText::SetText(std::u16string_view text)
{
    static_cast<TQtStaticText *>(Native().Widget.data())->SetText(ToQString(text));
}

TForm::TForm(const TFormDesign &design)
    : native(std::make_unique<TNativeForm>(design))
{
}

TForm::~TForm() = default;

void TForm::Show()
{
    native->show();
}

void TForm::Close()
{
    native->close();
}

void TForm::OnActivate(std::function<void()> handler)
{
    TNativeForm *form = native.get();
    auto raised = std::make_shared<bool>(false);
    auto raiseOnce = [form, raised, handler = std::move(handler)] {
        if (*raised)
            return;
        *raised = true;
        form->Dispatch(handler);
    };
    new EventHook(form, [form, raiseOnce](QEvent *event) {
        if (event->type() == QEvent::WindowActivate) {
            raiseOnce();
        } else if (event->type() == QEvent::Show) {
            // Some window systems never report the window active. Queued here, the
            // handler still runs before the first input from the window system.
            QMetaObject::invokeMethod(form, raiseOnce, Qt::QueuedConnection);
        }
        return false;
    });
}

void TForm::OnClick(TButton &button, std::function<void()> handler)
{
    TNativeForm *form = native.get();
    auto *widget = static_cast<QPushButton *>(button.Native().Widget.data());
    QObject::connect(widget, &QPushButton::clicked, form,
                     [form, handler = std::move(handler)] { form->Dispatch(handler); });
}

void TForm::OnClick(TRadioGroup &radioGroup, std::function<void()> handler)
{
    TNativeForm *form = native.get();
    for (int i = 0; i < static_cast<int>(radioGroup.Native().Design->Items.size()); ++i) {
        QObject::connect(Item(radioGroup.Native(), i), &QRadioButton::toggled, form,
                         [form, handler](bool checked) {
                             if (checked)
                                 form->Dispatch(handler);
                         });
    }
}

void TForm::OnKeyPress(TEdit &edit, std::function<void(char16_t &Key)> handler)
{
    TNativeForm *form = native.get();
    auto *widget = static_cast<QLineEdit *>(edit.Native().Widget.data());
    new EventHook(widget, [form, widget, handler = std::move(handler)](QEvent *event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const auto modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        QString typed = key->text();
        if (enter) {
            // As on the designed platform: Enter types 13, Ctrl+Enter 10, Alt+Enter nothing.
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
            form->Dispatch([&handler, &character] { handler(character); });
            if (character != 0)
                replaced += QChar(character);
        }
        if (replaced == typed)
            return false;
        // The handler replaced or swallowed the character: the edit takes what it left.
        if (!widget->isReadOnly()) {
            for (QChar c : std::as_const(replaced)) {
                if (c.unicode() >= 32)
                    widget->insert(QString(c));
            }
        }
        return true;
    });
}

void ShowMessage(std::u16string_view text)
{
    TQtMessageBox box(QMessageBox::NoIcon, ToQString(text));
    box.ExecCentred();
}

void ShowErrorBox(std::u16string_view text)
{
    // The box wraps its text only between words, and caps its width by the screen's:
    // a long run of digits is cut until it stands within a third of the screen, so
    // that the ellipsis in it is in view.
    TQtMessageBox box(QMessageBox::Critical, QString());
    const QWidget *main = MainWindow();
    const QScreen *screen = main ? main->screen() : QGuiApplication::primaryScreen();
    const int room = screen->availableGeometry().width() / 3;
    const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    box.ensurePolished();
    const QFontMetrics metrics = label ? label->fontMetrics() : box.fontMetrics();
    auto widestRun = [&metrics](const QString &shown) {
        int widest = 0;
        for (const QString &run : shown.split(QChar(u' ')))
            widest = std::max(widest, metrics.horizontalAdvance(run));
        return widest;
    };
    // The message's own words at the end stay whole.
    constexpr std::size_t ending = 34;
    QString shown;
    for (std::size_t head = 100;; head -= 4) {
        shown = ToQString(ShortenedForBox(text, head, std::max(head, ending)));
        if (head <= 4 || widestRun(shown) <= room)
            break;
    }
    box.setText(shown);
    box.ExecCentred();
}

TApplication::TApplication(int &argc, char **argv)
{
    // Until the window system is reached, a failure to reach it ends the program
    // with one sentence rather than Qt's abort and its advice to reinstall.
    previousHandler = qInstallMessageHandler(StartupMessages);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 does this by itself: the design's pixels grow with the screen's DPI.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#endif
    application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);

    // Qt's own texts, such as the edits' context menus, in the user's language.
    translator = std::make_unique<QTranslator>();
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    const QString translations = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), translations))
        QCoreApplication::installTranslator(translator.get());
}

TApplication::~TApplication()
{
    translator.reset();
    application.reset();
}

int TApplication::Run(TForm &mainForm)
{
    mainForm.Show();
    return QApplication::exec();
}

std::u16string TApplication::Title()
{
    return TitleFromFileName(QCoreApplication::applicationFilePath().toStdU16String());
}
