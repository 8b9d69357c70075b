// Renders the real window after "Выполнить" in the default mode into a PNG file.
#include "Unit4.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        qCritical("usage: %s OUTPUT.png", argv[0]);
        return 2;
    }
    TForm1 Form1;
    Form1.show();
    QCoreApplication::processEvents();
    Form1.findChild<QRadioButton *>(QStringLiteral("RadioGroup1Item0"))->click();
    Form1.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    QCoreApplication::processEvents();
    return Form1.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
