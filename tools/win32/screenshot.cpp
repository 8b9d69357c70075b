// SPDX-License-Identifier: MIT
// Shows the real window after "Выполнить" in the default mode, says "ready" on its
// output and stays until it is closed, so that the screen can be photographed as
// Windows (here Wine) draws it, frame included.
#include "FormDriver.h"
#include "Unit4.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TForm1 Form1;
    TFormDriver driver(Form1);
    driver.ClickItem(Form1.RadioGroup1, 0);
    driver.Click(Form1.Button1);
    driver.WaitFor([&driver, &Form1] { return !driver.Lines(Form1.Memo1).empty(); });
    std::puts("ready");
    std::fflush(stdout);
    return application.Run(Form1);
}
