// SPDX-License-Identifier: MIT
// The program that ships: its page is the one the build writes, with the window in
// it. A design the page lacks is a programmer's error, told in one sentence, rather
// than a window made at run time by markup code the module would then carry.
#include "Markup.h"

#include <cstdio>
#include <cstdlib>

void MakeMissingWindow(const TFormDesign &design)
{
    std::fputs("The page holds no window ", stderr);
    std::fputs(design.Name, stderr);
    std::fputs(", which the build writes into it.\n", stderr);
    std::abort();
}
