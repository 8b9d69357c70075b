// SPDX-License-Identifier: MIT
#include "FormDriver.h"

#include "DriverSupport.h"
#include "Forms.h"
#include "NativeForm.h"
#include "Widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextCursor>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

QWidget *WidgetOf(const TControl &control)
{
    return control.Native().Widget();
}

// Input goes to the top-level window as the window system delivers it, so that a
// modal dialog blocks it as it blocks the user.
QWindow *WindowOf(const QWidget *widget)
{
    return widget->window()->windowHandle();
}

void ClickWidget(QWidget *widget)
{
    QWidget *window = widget->window();
    QTest::mouseClick(WindowOf(widget), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
}

QWindow *FocusWindow(const TForm &form)
{
    QWindow *focus = QGuiApplication::focusWindow();
    return focus ? focus : form.Native().windowHandle();
}

void TypeCharacters(QWindow *window, std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        QString character(QChar(text[i]));
        if (QChar::isHighSurrogate(text[i]) && i + 1 < text.size())
            character += QChar(text[++i]);
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, character, Qt::NoModifier);
    }
}

QMessageBox *OpenBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    return box && box->isVisible() ? box : nullptr;
}

// The menu's paste command is told by its shortcut, which reads the same in every language.
QAction *PasteCommand(const QMenu *menu)
{
    const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction *action : menu->actions()) {
        if (action->text().endsWith(QChar(u'\t') + shortcut))
            return action;
    }
    return nullptr;
}

void PasteFromMenu(QWidget *widget)
{
    QTest::mouseClick(WindowOf(widget), Qt::RightButton, Qt::NoModifier,
                      widget->mapTo(widget->window(), widget->rect().center()));
    QMenu *menu = nullptr;
    Waited(QTest::qWaitFor([&menu] {
               menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
               return menu && menu->isVisible() && menu->windowHandle()
                   && menu->windowHandle()->isExposed();
           }, DriverDeadline),
           "the context menu");
    QAction *paste = menu ? PasteCommand(menu) : nullptr;
    if (!paste) {
        qWarning("the context menu has no paste command");
        if (menu)
            menu->close();
        return;
    }
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      menu->actionGeometry(paste).center());
    Waited(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, DriverDeadline),
           "the context menu to close");
}

TRect ToRect(const QRect &rect)
{
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

// The text's extent in the widget's own font: each line's advance, wrapped between
// words only where the widget wraps it (`wraps`).
TTextPlace PlaceOf(const QWidget *widget, const QString &text, const QRect &room, bool wraps = false)
{
    const QFontMetrics metrics = widget->fontMetrics();
    TTextPlace place;
    place.Text = text.toStdU16String();
    if (wraps) {
        const QRect laidOut = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                   Qt::TextWordWrap, text);
        place.Width = laidOut.width();
        place.Height = laidOut.height();
    } else {
        const QStringList lines = text.split(QChar(u'\n'));
        for (const QString &line : lines)
            place.Width = std::max(place.Width, metrics.horizontalAdvance(line));
        place.Height = metrics.height() + (int(lines.size()) - 1) * metrics.lineSpacing();
    }
    place.RoomWidth = room.width();
    place.RoomHeight = room.height();
    place.Bold = QFontInfo(widget->font()).bold();
    return place;
}

// The room is what the style leaves for the text inside what it draws around it.
TTextPlace PlaceOfWidget(const QWidget *widget)
{
    if (auto *button = qobject_cast<const QPushButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        return PlaceOf(button, button->text(),
                       button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button));
    }
    if (auto *radio = qobject_cast<const QRadioButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        return PlaceOf(radio, radio->text(),
                       radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio));
    }
    if (auto *group = dynamic_cast<const TQtGroupBox *>(widget))
        return PlaceOf(group, group->title(), group->CaptionRect() & group->rect());
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return PlaceOf(label, label->text(), label->contentsRect(), label->wordWrap());
    return {};
}

} // namespace

TFormDriver::TFormDriver(TForm &form)
    : form(form)
{
    form.Show();
    Waited(QTest::qWaitForWindowActive(&form.Native(), DriverDeadline), "the window to become active");
    // The activation handler may come from a queued call right after the show.
    QCoreApplication::processEvents();
}

TFormDriver::~TFormDriver()
{
    while (QMessageBox *box = OpenBox())
        box->done(QMessageBox::Ok);
}

void TFormDriver::Click(const TControl &control)
{
    ClickWidget(WidgetOf(control));
}

void TFormDriver::ClickItem(const TControl &radioGroup, int index)
{
    const auto items
        = WidgetOf(radioGroup)->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
    ClickWidget(items.at(index));
}

void TFormDriver::Type(const TControl &edit, std::u16string_view text)
{
    QWidget *widget = WidgetOf(edit);
    ClickWidget(widget);
    QTest::keyClick(WindowOf(widget), Qt::Key_End);
    TypeCharacters(WindowOf(widget), text);
}

void TFormDriver::Paste(const TControl &edit, std::u16string_view text, TPasteBy by)
{
    QGuiApplication::clipboard()->setText(ToQString(text));
    QWidget *widget = WidgetOf(edit);
    ClickWidget(widget);
    QTest::keyClick(WindowOf(widget), Qt::Key_End);
    switch (by) {
    case TPasteBy::CtrlV:
        QTest::keyClick(WindowOf(widget), Qt::Key_V, Qt::ControlModifier);
        break;
    case TPasteBy::ShiftInsert:
        QTest::keyClick(WindowOf(widget), Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case TPasteBy::ContextMenu:
        PasteFromMenu(widget);
        break;
    }
}

std::string TFormDriver::CannotPasteBy(TPasteBy)
{
    return {};
}

namespace {

struct TQtKey
{
    Qt::Key code;
    Qt::KeyboardModifiers modifiers;
};

TQtKey QtKey(TKey key)
{
    switch (key) {
    case TKey::Enter:
        return {Qt::Key_Return, Qt::NoModifier};
    case TKey::KeypadEnter:
        return {Qt::Key_Enter, Qt::KeypadModifier};
    case TKey::CtrlEnter:
        return {Qt::Key_Return, Qt::ControlModifier};
    case TKey::CtrlKeypadEnter:
        return {Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier};
    case TKey::AltEnter:
        return {Qt::Key_Return, Qt::AltModifier};
    case TKey::Space:
        return {Qt::Key_Space, Qt::NoModifier};
    case TKey::Tab:
        return {Qt::Key_Tab, Qt::NoModifier};
    case TKey::ShiftTab:
        return {Qt::Key_Backtab, Qt::ShiftModifier};
    case TKey::Up:
        return {Qt::Key_Up, Qt::NoModifier};
    case TKey::Down:
        return {Qt::Key_Down, Qt::NoModifier};
    case TKey::Left:
        return {Qt::Key_Left, Qt::NoModifier};
    case TKey::Right:
        return {Qt::Key_Right, Qt::NoModifier};
    case TKey::Escape:
        return {Qt::Key_Escape, Qt::NoModifier};
    case TKey::CtrlZ:
        return {Qt::Key_Z, Qt::ControlModifier};
    }
    return {Qt::Key_unknown, Qt::NoModifier};
}

} // namespace

void TFormDriver::Press(TKey key)
{
    const TQtKey pressed = QtKey(key);
    QTest::keyClick(FocusWindow(form), pressed.code, pressed.modifiers);
}

void TFormDriver::PressHeld(TKey key, int repeats)
{
    const TQtKey held = QtKey(key);
    const char ascii = QTest::keyToAscii(held.code);
    const QString text = ascii ? QString(QChar(ascii)) : QString();
    QTest::sendKeyEvent(QTest::Press, FocusWindow(form), held.code, text, held.modifiers);
    // As the window system repeats a held key: more key-downs marked as repeated,
    // and one release at the end.
    for (int i = 0; i < repeats; ++i) {
        qt_handleKeyEvent(FocusWindow(form), QEvent::KeyPress, held.code, held.modifiers, text, true);
        QCoreApplication::processEvents();
    }
    QTest::sendKeyEvent(QTest::Release, FocusWindow(form), held.code, text, held.modifiers);
}

std::u16string TFormDriver::Text(const TControl &control) const
{
    QCoreApplication::processEvents();
    const QWidget *widget = WidgetOf(control);
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text().toStdU16String();
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text().toStdU16String();
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text().toStdU16String();
    if (auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->title().toStdU16String();
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(widget))
        return memo->toPlainText().toStdU16String();
    return {};
}

std::vector<std::u16string> TFormDriver::Lines(const TControl &memo) const
{
    return SplitLines(Text(memo));
}

bool TFormDriver::LastLineInView(const TControl &memo) const
{
    QCoreApplication::processEvents();
    auto *edit = qobject_cast<const QPlainTextEdit *>(WidgetOf(memo));
    // The caret's place at the very end is on the last line, in the view's pixels.
    QTextCursor end(edit->document());
    end.movePosition(QTextCursor::End);
    const QRect line = edit->cursorRect(end);
    return line.top() >= 0 && line.bottom() <= edit->viewport()->rect().bottom();
}

bool TFormDriver::Visible(const TControl &control) const
{
    QCoreApplication::processEvents();
    return WidgetOf(control)->isVisible();
}

TRect TFormDriver::Geometry(const TControl &control) const
{
    QCoreApplication::processEvents();
    return ToRect(WidgetOf(control)->geometry());
}

std::vector<TTextPlace> TFormDriver::Places(const TControl &control) const
{
    QCoreApplication::processEvents();
    const QWidget *widget = WidgetOf(control);
    std::vector<TTextPlace> places;
    const TNativeControl &native = control.Native();
    if (!ShowsText(native.Design().Kind))
        return places;
    places.push_back(PlaceOfWidget(widget));
    for (int i = 0; i < static_cast<int>(native.Design().Items.size()); ++i)
        places.push_back(PlaceOfWidget(native.Item(i)));
    return places;
}

TRect TFormDriver::Frame() const
{
    QCoreApplication::processEvents();
    return ToRect(form.Native().frameGeometry());
}

std::string TFormDriver::Focused() const
{
    QCoreApplication::processEvents();
    const TNativeControl *control = form.Native().ControlOf(QApplication::focusWidget());
    return control ? control->Design().Name : "";
}

bool TFormDriver::Active() const
{
    QCoreApplication::processEvents();
    return form.Native().isActiveWindow();
}

bool TFormDriver::DialogOpen() const
{
    QCoreApplication::processEvents();
    return OpenBox() != nullptr;
}

int TFormDriver::PlacementAllowance() const
{
    // Qt places a window where it is asked to, to the pixel.
    return 0;
}

std::vector<TDialog> TFormDriver::Dialogs(const std::function<void()> &action,
                                          const std::function<void()> &whileOpen)
{
    std::vector<TDialog> dialogs;
    // A dialog that never becomes active, or stays open after its Enter, is closed
    // after a while, so that the action returns and the case fails on what it found.
    QPointer<QMessageBox> waitedFor;
    QElapsedTimer waiting;
    auto waitedTooLong = [&waitedFor, &waiting](QMessageBox *box, const char *what) {
        if (waitedFor != box) {
            waitedFor = box;
            waiting.start();
            return false;
        }
        if (!waiting.hasExpired(DriverDeadline))
            return false;
        qWarning("the driver waited in vain for %s; it closed the dialog", what);
        box->done(QMessageBox::Ok);
        waitedFor = nullptr;
        return true;
    };
    QPointer<QMessageBox> answered;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QMessageBox *box = OpenBox();
        if (!box)
            return;
        if (box == answered) {
            waitedTooLong(box, "the dialog to close on Enter");
            return;
        }
        // Read once it stands where it will stay: active, framed and centred.
        if (!box->isActiveWindow()) {
            waitedTooLong(box, "the dialog to become active");
            return;
        }
        TDialog seen;
        seen.Caption = box->windowTitle().toStdU16String();
        seen.Text = box->text().toStdU16String();
        seen.StopIcon = box->icon() == QMessageBox::Critical;
        if (const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            seen.Places.push_back(PlaceOfWidget(label));
        for (QAbstractButton *button : box->buttons()) {
            seen.Buttons.push_back(button->text().toStdU16String());
            seen.Places.push_back(PlaceOfWidget(button));
        }
        seen.Modal = box->windowModality() != Qt::NonModal;
        seen.Frame = ToRect(box->frameGeometry());
        seen.Screen = ToRect(box->screen()->availableGeometry());
        dialogs.push_back(seen);
        if (whileOpen)
            whileOpen();
        answered = box;
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    poll.start();
    action();
    QCoreApplication::processEvents();
    return dialogs;
}

void TFormDriver::SwitchAway()
{
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.show();
    other.activateWindow();
    Waited(QTest::qWaitForWindowActive(&other, DriverDeadline), "the other window to become active");
    other.hide();
    form.Native().activateWindow();
    Waited(QTest::qWaitForWindowActive(&form.Native(), DriverDeadline), "the window to become active again");
}

void TFormDriver::MinimizeAndRestore()
{
    TNativeForm &window = form.Native();
    window.showMinimized();
    Waited(QTest::qWaitFor([&window] { return window.isMinimized(); }, DriverDeadline), "the window to minimise");
    window.showNormal();
    window.activateWindow();
    Waited(QTest::qWaitForWindowActive(&window, DriverDeadline), "the window to come back");
}

int TFormDriver::RunUntilClosed(const std::function<void()> &action)
{
    QTimer::singleShot(0, action);
    // Its own timer, gone with this call: a deadline left running would end the event
    // loop of whatever runs later, a dialog of the next case, say.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    deadline.start(DriverDeadline);
    return QApplication::exec();
}

void TFormDriver::CloseBox()
{
    QCloseEvent close;
    QCoreApplication::sendEvent(form.Native().windowHandle(), &close);
}

bool TFormDriver::WaitFor(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, DriverDeadline);
}
