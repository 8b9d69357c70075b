// SPDX-License-Identifier: MIT
// The program's own start on Windows, ended as soon as its window is active and
// painted with its set objects made: what a user waits for before the first click.
#include "RunUntilReady.h"
#include "Unit4.h"

int main(int argc, char *argv[])
{
    TApplication Application(argc, argv);
    TForm1 Form1;
    Form1.Show();
    return RunUntilReady([] { return WorkSet && HeirSet && OwnWindowActive(); });
}
