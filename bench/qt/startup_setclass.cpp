// SPDX-License-Identifier: MIT
// The program's own start, ended as soon as its window is active with its set
// objects made: what a user waits for before the first click.
#include "Unit4.h"

#include "NativeForm.h"
#include "RunUntilReady.h"

int main(int argc, char *argv[])
{
    TApplication Application(argc, argv);
    TForm1 Form1;
    Form1.Show();
    return RunUntilReady(
        *qApp, [&Form1] { return WorkSet && HeirSet && Form1.Native().isActiveWindow(); });
}
