// The floor for the program's start: one empty window of the same toolkit, shown
// until its first activation.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    QTimer ready;
    QObject::connect(&ready, &QTimer::timeout, &app, [&window] {
        if (window.isActiveWindow())
            QCoreApplication::quit();
    });
    ready.start(0);
    return app.exec();
}
