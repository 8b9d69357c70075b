// SPDX-License-Identifier: MIT
// The tables' own port: no application and no event loop, only a path to take the
// title from.
#include "Port.h"

void StartApplication(int &, char **) {}
void EndApplication() {}
int RunEventLoop(TNativeForm &)
{
    return 0;
}
std::u16string ProgramPath()
{
    return u"/usr/bin/setclass";
}
// No screen reader listens to the tables' port.
void Announce(std::u16string_view) {}
