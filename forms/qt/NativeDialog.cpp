// SPDX-License-Identifier: MIT
// The information dialog and the error box.
#include "NativeDialog.h"

#include "EventHook.h"
#include "NativeForm.h"

#include <QAccessible>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <memory>

#ifdef SETCLASS_XCB
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QPointer>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace {

// The window every dialog of the program belongs to and is centred with: the main form.
QWidget *DialogOwner()
{
    return TNativeForm::Main();
}

// A screen reader told that a window is active again speaks its caption and waits to
// be told where the focus is; Qt tells it only when the focus moves, which it did
// before the window came back. So it is told again once the window is active.
void SayFocus(QWidget *window)
{
    if (QWidget *focus = window->focusWidget()) {
        QAccessibleEvent event(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void SayFocusOnceActive(QWidget *window)
{
    if (window->isActiveWindow()) {
        SayFocus(window);
        return;
    }
    // The window system gives the activation back later: the first one is the one.
    auto hook = std::make_shared<QObject *>(nullptr);
    *hook = new TEventHook(window, [window, hook](QEvent *event) {
        if (event->type() == QEvent::WindowActivate) {
            QTimer::singleShot(0, window, [window] { SayFocus(window); });
            (*hook)->deleteLater();
        }
        return false;
    });
}

#ifdef SETCLASS_XCB
// The atom of each name, asked of the X server once: the same on every connection.
xcb_atom_t XAtom(const char *name)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (!xcb_connection_has_error(connection)) {
        const xcb_intern_atom_cookie_t cookie
            = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        if (xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr)) {
            atom = reply->atom;
            std::free(reply);
        }
    }
    xcb_disconnect(connection);
    return atom;
}

// Qt lets no close through to a window that a modal box blocks. The window system's
// close of the main window (its close box, a task manager's "End task", both
// WM_DELETE_WINDOW) still ends the program as a close does: the box goes, then the
// window, and the program ends with its usual status.
class TCloseBehindBox : public QAbstractNativeEventFilter
{
public:
    TCloseBehindBox(QDialog &box, QWidget &main)
        : box(box), main(&main)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~TCloseBehindBox() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    TCloseBehindBox(const TCloseBehindBox &) = delete;
    TCloseBehindBox &operator=(const TCloseBehindBox &) = delete;

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
#else
    bool nativeEventFilter(const QByteArray &type, void *message, long *) override
#endif
    {
        if (type != "xcb_generic_event_t" || !main)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event);
        static const xcb_atom_t protocols = XAtom("WM_PROTOCOLS");
        static const xcb_atom_t deleteWindow = XAtom("WM_DELETE_WINDOW");
        if (client->format != 32 || client->type != protocols || client->data.data32[0] != deleteWindow
            || client->window != main->winId())
            return false;
        box.done(QMessageBox::Ok);
        // Once the box's own loop has ended and its handler has returned.
        QTimer::singleShot(0, main, [window = main] {
            if (window)
                window->close();
        });
        return true;
    }

private:
    QDialog &box;
    QPointer<QWidget> main;
};
#endif

} // namespace

// The information dialog and the error box: centred on the screen that holds the
// main window, owned by it, and never minimised out of sight while it blocks it.
class TQtMessageBox : public QMessageBox
{
public:
    explicit TQtMessageBox(Icon icon)
        : QMessageBox(icon, QString(), QString(), QMessageBox::Ok, DialogOwner(),
                      Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    {
        setTextFormat(Qt::PlainText);
        setWindowModality(Qt::ApplicationModal);
        // The button's text is the program's own, whatever language Qt speaks.
        button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        // In the face and size of the window's controls, which Qt would not pass on:
        // a window's font does not reach a window it owns.
        if (const QWidget *main = DialogOwner())
            setFont(main->font());
        if (icon == NoIcon)
            CentreText();
    }

    void ExecCentred()
    {
        // Not every window system hands the focus back when the box goes (none does
        // without a window manager): the window that had it takes it back, and with
        // it the focus returns to the control that had it.
        const QPointer<QWidget> previous = QApplication::activeWindow();
#ifdef SETCLASS_XCB
        std::unique_ptr<TCloseBehindBox> closeBehind;
        if (DialogOwner() && QGuiApplication::platformName() == QLatin1String("xcb"))
            closeBehind = std::make_unique<TCloseBehindBox>(*this, *DialogOwner());
#endif
        exec();
        if (previous) {
            previous->activateWindow();
            SayFocusOnceActive(previous);
        }
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        // Until the window manager has framed the box, its frame is taken to be the
        // main window's.
        const QWidget *main = DialogOwner();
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
    // Qt keeps an indent and a column's spacing where the icon would stand, which
    // puts the text of a box without one off to the right: both go, and the text
    // stands as far from either side as the box's margins put it.
    void CentreText()
    {
        auto *grid = qobject_cast<QGridLayout *>(layout());
        if (!grid)
            return;
        for (int i = grid->count() - 1; i >= 0; --i) {
            if (grid->itemAt(i)->spacerItem())
                delete grid->takeAt(i);
        }
        grid->setHorizontalSpacing(0);
    }

    void Centre(const QMargins &frame)
    {
        const QWidget *main = DialogOwner();
        const QScreen *screen = main ? main->screen() : QGuiApplication::primaryScreen();
        const QRect available = screen->availableGeometry();
        const QSize outer = size().grownBy(frame);
        const QPoint topLeft = available.center() - QPoint(outer.width() / 2, outer.height() / 2)
                               + QPoint(1, 1);
        move(topLeft + QPoint(frame.left(), frame.top()) - (geometry().topLeft() - pos()));
    }
};

TNativeDialog::TNativeDialog(TDialogKind kind)
    : box(std::make_unique<TQtMessageBox>(kind == TDialogKind::Error ? QMessageBox::Critical
                                                                     : QMessageBox::NoIcon))
{
    box->ensurePolished();
    // The icon's meaning in words, for those who cannot see it.
    box->setAccessibleDescription(kind == TDialogKind::Error ? QStringLiteral("Ошибка") : QStringLiteral("Информация"));
}

TNativeDialog::~TNativeDialog() = default;

int TNativeDialog::Room() const
{
    // A third of the screen, so that a long run stands in view with its ellipsis.
    const QWidget *main = DialogOwner();
    const QScreen *screen = main ? main->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry().width() / 3;
}

int TNativeDialog::TextWidth(std::u16string_view run) const
{
    const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics metrics = label ? label->fontMetrics() : box->fontMetrics();
    return metrics.horizontalAdvance(ToQString(run));
}

void TNativeDialog::ExecCentred(std::u16string_view caption, std::u16string_view text)
{
    box->setWindowTitle(ToQString(caption));
    box->setText(ToQString(text));
    box->ExecCentred();
}
