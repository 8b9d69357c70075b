// The program's own start, ended as soon as its window is active with its set
// objects made: what a user waits for before the first click.
#include "Unit4.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TForm1 Form1;
    Form1.show();
    QTimer ready;
    QObject::connect(&ready, &QTimer::timeout, &app, [&Form1] {
        if (WorkSet && HeirSet && Form1.isActiveWindow())
            QCoreApplication::quit();
    });
    ready.start(0);
    return app.exec();
}
