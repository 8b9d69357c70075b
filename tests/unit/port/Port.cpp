// SPDX-License-Identifier: MIT
// The stub port, where a new port starts: every part of the port's contract
// (forms/Port.h, checked in forms/Forms.cpp) in the files every port has, each doing
// nothing, or only what the tables ask of it. Copied to forms/<port>, it builds; then
// each part is filled with the toolkit's calls (docs/development.md, "A new port").
// Here, the tables' own port: no application and no event loop, only a path to take
// the title from, and the announcements recorded on the form (NativeForm.h).
#include "Port.h"

#include "NativeForm.h"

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
void Announce(std::u16string_view text)
{
    TNativeForm::Announced.emplace_back(text);
    if (TNativeForm::WhileAnnouncing)
        TNativeForm::WhileAnnouncing();
}
