// SPDX-License-Identifier: MIT
// Renders the real window after "Выполнить" in the default mode into a PNG file.
#include "FormDriver.h"
#include "NativeForm.h"
#include "Unit4.h"

#include <QCoreApplication>
#include <QPixmap>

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
    return Form1.Native().grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
