// SPDX-License-Identifier: MIT
// The information dialog and the error box.
#include "NativeDialog.h"

#include "NativeForm.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

// The window every dialog of the program belongs to and is centred with: the main form.
QWidget *DialogOwner()
{
    return TNativeForm::Main();
}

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
    }

    void ExecCentred()
    {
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
