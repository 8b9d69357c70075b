// The program's own start, ended as soon as its window is active with its set
// objects made: what a user waits for before the first click.
#include "Unit4.h"

#include "RunUntilReady.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TForm1 Form1;
    Form1.show();
    return RunUntilReady(app, [&Form1] { return WorkSet && HeirSet && Form1.isActiveWindow(); });
}
