// SPDX-License-Identifier: MIT
#include "Unit4.h"

int main(int argc, char *argv[])
{
    TApplication Application(argc, argv);
    // Declared after Application, so it is destroyed before it.
    TForm1 Form1;
    return Application.Run(Form1);
}
