// SPDX-License-Identifier: MIT
#ifndef RUNUNTILREADY_H
#define RUNUNTILREADY_H

#include <QApplication>
#include <QTimer>

// Runs the event loop until ready() holds, checked at every turn of the loop: a
// start-up measured to the moment the user could act.
template<typename Ready> int RunUntilReady(QApplication &app, Ready ready)
{
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &app, [ready] {
        if (ready())
            QCoreApplication::quit();
    });
    check.start(0);
    return app.exec();
}

#endif // RUNUNTILREADY_H
