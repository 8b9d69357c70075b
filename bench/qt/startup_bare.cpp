// SPDX-License-Identifier: MIT
// The floor for the program's start: one empty window of the same toolkit, shown
// until its first activation.
#include "RunUntilReady.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    return RunUntilReady(app, [&window] { return window.isActiveWindow(); });
}
