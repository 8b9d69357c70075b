// SPDX-License-Identifier: MIT
// The information dialog and the error box.
#include "Forms.h"
#include "NativeForm.h"
#include "Shell.h"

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

// The information dialog and the error box: centred on the screen that holds the
// main window, owned by it, and never minimised out of sight while it blocks it.
class TQtMessageBox : public QMessageBox
{
public:
    TQtMessageBox(Icon icon, const QString &text)
        : QMessageBox(icon, ToQString(TApplication::Title()), text, QMessageBox::Ok, DialogOwner(),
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

} // namespace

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
    const QWidget *main = DialogOwner();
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
