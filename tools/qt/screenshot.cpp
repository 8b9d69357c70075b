// SPDX-License-Identifier: MIT
// Renders the real window after "Выполнить" in the default mode into a PNG file. On an
// X server with a window manager, the window is taken from the screen with the frame
// the window manager drew around it, as the Windows picture has Wine's; elsewhere (the
// offscreen platform) it is the window's inside alone.
#include "FormDriver.h"
#include "NativeForm.h"
#include "Unit4.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWidget>

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    if (argc != 2) {
        qCritical("usage: %s OUTPUT.png", argv[0]);
        return 2;
    }
    TForm1 Form1;
    TFormDriver driver(Form1);
    driver.ClickItem(Form1.RadioGroup1, 0);
    driver.Click(Form1.Button1);
    QCoreApplication::processEvents();
    QWidget &window = Form1.Native();
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return window.grab().save(out) ? 0 : 1;

    // The frame is known once the window manager has said how wide it drew it.
    QDeadlineTimer deadline(5000);
    while (window.frameGeometry() == window.geometry() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    if (window.frameGeometry() == window.geometry()) {
        qCritical("no window manager framed the window within 5 seconds");
        return 1;
    }
    // A moment more for the window manager and the window to have painted what shows.
    QDeadlineTimer settle(300);
    while (!settle.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    const QRect frame = window.frameGeometry();
    const QPixmap shot = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    return shot.save(out) ? 0 : 1;
}
