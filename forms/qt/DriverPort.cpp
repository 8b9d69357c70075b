// SPDX-License-Identifier: MIT
// The test driver's port on Qt: input goes to the top-level window through QTest, as
// the window system delivers it.
//
// Implemented (the driver's contract, forms/DriverPort.h):
//  [x] the input, as the user's: a click, characters typed, a key struck or held down,
//      the clipboard's text, a paste from an edit's context menu
//  [x] what the window shows: texts, places, the focus, the activation, the last
//      announcement
//  [x] the dialogs: the one open, read, answered with Enter or closed
//  [x] the window's life: another window's activation, a minimise, the loop run until
//      the form closes, its close box
#include "DriverPort.h"

#include "NativeForm.h"
#include "Widgets.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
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

QWindow *FocusWindow(const TNativeForm &form)
{
    QWindow *focus = QGuiApplication::focusWindow();
    return focus ? focus : form.windowHandle();
}

void TypeCharacters(QWindow *window, std::u16string_view text)
{
    for (const std::u16string_view character : Characters(text))
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, ToQString(character), Qt::NoModifier);
}

QMessageBox *OpenBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    return box && box->isVisible() ? box : nullptr;
}

// Each box gets its number when the driver first meets it.
TDialogId IdOf(QMessageBox *box)
{
    static TDialogId last = 0;
    const char *property = "setclassDialogId";
    if (!box->property(property).isValid())
        box->setProperty(property, QVariant::fromValue<qulonglong>(++last));
    return TDialogId(box->property(property).toULongLong());
}

QMessageBox *BoxOf(TDialogId dialog)
{
    QMessageBox *box = OpenBox();
    return box && IdOf(box) == dialog ? box : nullptr;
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


// The key and modifiers QTest sends for a stroke.
std::pair<Qt::Key, Qt::KeyboardModifiers> QtKey(TStroke stroke)
{
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    modifiers.setFlag(Qt::ControlModifier, stroke.Ctrl);
    modifiers.setFlag(Qt::AltModifier, stroke.Alt);
    modifiers.setFlag(Qt::ShiftModifier, stroke.Shift);
    modifiers.setFlag(Qt::KeypadModifier, stroke.Keypad);
    switch (stroke.Key) {
    case TKeyCap::Enter:
        return {stroke.Keypad ? Qt::Key_Enter : Qt::Key_Return, modifiers};
    case TKeyCap::Space:
        return {Qt::Key_Space, modifiers};
    case TKeyCap::Tab:
        return {stroke.Shift ? Qt::Key_Backtab : Qt::Key_Tab, modifiers};
    case TKeyCap::Up:
        return {Qt::Key_Up, modifiers};
    case TKeyCap::Down:
        return {Qt::Key_Down, modifiers};
    case TKeyCap::Left:
        return {Qt::Key_Left, modifiers};
    case TKeyCap::Right:
        return {Qt::Key_Right, modifiers};
    case TKeyCap::Escape:
        return {Qt::Key_Escape, modifiers};
    case TKeyCap::End:
        return {Qt::Key_End, modifiers};
    case TKeyCap::Insert:
        return {Qt::Key_Insert, modifiers};
    case TKeyCap::V:
        return {Qt::Key_V, modifiers};
    case TKeyCap::Z:
        return {Qt::Key_Z, modifiers};
    }
    return {Qt::Key_unknown, modifiers};
}

} // namespace

void PumpEvents()
{
    QCoreApplication::processEvents();
}

bool WaitUntil(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, DriverDeadline);
}

void StartDriving(TNativeForm &form)
{
    form.Show();
}

void StopDriving()
{
    while (QMessageBox *box = OpenBox())
        box->done(QMessageBox::Ok);
}

void ClickControl(const TNativeControl &control, int item)
{
    ClickWidget(item < 0 ? control.Widget() : control.Item(item));
}

void TypeText(const TNativeControl &edit, std::u16string_view text)
{
    TypeCharacters(WindowOf(edit.Widget()), text);
}

void PutOnClipboard(const TNativeForm &, std::u16string_view text)
{
    QGuiApplication::clipboard()->setText(ToQString(text));
}

std::string CannotPasteBy(TPasteBy)
{
    return {};
}

void PasteFromMenu(const TNativeControl &edit)
{
    QWidget *widget = edit.Widget();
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

void Press(const TNativeForm &form, TStroke stroke)
{
    const auto [key, modifiers] = QtKey(stroke);
    QTest::keyClick(FocusWindow(form), key, modifiers);
}

void PressHeld(const TNativeForm &form, TStroke stroke, int repeats)
{
    const auto [key, modifiers] = QtKey(stroke);
    const char ascii = QTest::keyToAscii(key);
    const QString text = ascii ? QString(QChar(ascii)) : QString();
    QTest::sendKeyEvent(QTest::Press, FocusWindow(form), key, text, modifiers);
    // As the window system repeats a held key: more key-downs marked as repeated,
    // and one release at the end.
    for (int i = 0; i < repeats; ++i) {
        qt_handleKeyEvent(FocusWindow(form), QEvent::KeyPress, key, modifiers, text, true);
        QCoreApplication::processEvents();
    }
    QTest::sendKeyEvent(QTest::Release, FocusWindow(form), key, text, modifiers);
}

std::u16string Text(const TNativeControl &control)
{
    const QWidget *widget = control.Widget();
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

TTextPlace ShownPlace(const TNativeControl &control, int item)
{
    return PlaceOfWidget(item < 0 ? control.Widget() : control.Item(item));
}

bool Visible(const TNativeControl &control)
{
    return control.Widget()->isVisible();
}

bool LastLineInView(const TNativeControl &memo)
{
    auto *edit = qobject_cast<const QPlainTextEdit *>(memo.Widget());
    // The caret's place at the very end is on the last line, in the view's pixels.
    QTextCursor end(edit->document());
    end.movePosition(QTextCursor::End);
    const QRect line = edit->cursorRect(end);
    return line.top() >= 0 && line.bottom() <= edit->viewport()->rect().bottom();
}

TRect PlaceInParent(const TNativeControl &control)
{
    return ToRect(control.Widget()->geometry());
}

TRect Frame(const TNativeForm &form)
{
    return ToRect(form.frameGeometry());
}

const TNativeControl *FocusedControl(const TNativeForm &form)
{
    return form.ControlOf(QApplication::focusWidget());
}

bool Active(const TNativeForm &form)
{
    return form.isActiveWindow();
}

std::u16string LastAnnouncement(const TNativeForm &form)
{
    // As a reader finds it: the form's one object of the notification role.
    for (QWidget *child : form.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(child);
        if (accessible && accessible->role() == QAccessible::Notification)
            return accessible->text(QAccessible::Name).toStdU16String();
    }
    return {};
}

TDialogId OpenDialog()
{
    QMessageBox *box = OpenBox();
    return box ? IdOf(box) : 0;
}

bool DialogReady(TDialogId dialog)
{
    QMessageBox *box = BoxOf(dialog);
    return box && box->isActiveWindow();
}

TDialog ReadDialog(TDialogId dialog)
{
    TDialog seen;
    QMessageBox *box = BoxOf(dialog);
    if (!box)
        return seen;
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
    return seen;
}

void AnswerWithEnter(TDialogId dialog)
{
    if (QMessageBox *box = BoxOf(dialog))
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
}

void CloseDialog(TDialogId dialog)
{
    if (QMessageBox *box = BoxOf(dialog))
        box->done(QMessageBox::Ok);
}

int PlacementAllowance()
{
    // Qt places a window where it is asked to, to the pixel.
    return 0;
}

void WatchWhile(const std::function<void()> &action, const std::function<void()> &look)
{
    // A modal dialog runs an event loop of its own, which fires the timer too.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, look);
    poll.start();
    action();
}

void SwitchToAnotherWindow(TNativeForm &form)
{
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.show();
    other.activateWindow();
    Waited(QTest::qWaitForWindowActive(&other, DriverDeadline), "the other window to become active");
    other.hide();
    form.activateWindow();
}

void MinimizeAndRestoreForm(TNativeForm &form)
{
    form.showMinimized();
    Waited(QTest::qWaitFor([&form] { return form.isMinimized(); }, DriverDeadline), "the window to minimise");
    form.showNormal();
    form.activateWindow();
}

int RunLoopUntilClosed(TNativeForm &, const std::function<void()> &action)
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

void CloseWithBox(TNativeForm &form)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(form.windowHandle(), &close);
}
