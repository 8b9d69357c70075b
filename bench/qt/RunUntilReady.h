// SPDX-License-Identifier: MIT
#ifndef RUNUNTILREADY_H
#define RUNUNTILREADY_H

#include <QApplication>
#include <QTimer>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

// Runs the event loop until ready() holds, checked at every turn of the loop: a
// start-up measured to the moment the user could act. Under callgrind the count of
// instructions stops there too: what comes after, the ending, no user waits for.
template<typename Ready> int RunUntilReady(QApplication &app, Ready ready)
{
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &app, [ready] {
        if (ready()) {
            CALLGRIND_STOP_INSTRUMENTATION;
            QCoreApplication::quit();
        }
    });
    check.start(0);
    return app.exec();
}

#endif // RUNUNTILREADY_H
