// SPDX-License-Identifier: MIT
#ifndef DRIVERSUPPORT_H
#define DRIVERSUPPORT_H

// What every port's test driver does alike: how long a wait may take, how a wait
// that ran out is told, a memo's text as lines, and which controls show a text of
// their own.

#include "Design.h"

#include <string>
#include <string_view>
#include <vector>

// Every wait of a driver ends within this, in milliseconds.
inline constexpr int DriverDeadline = 5000;

// A wait that ran out is told; the test then fails on what it finds.
void Waited(bool done, const char *what);

// Between the lines, "\r\n" or "\n"; one after the last line ends it. An empty
// text has no line.
std::vector<std::u16string> SplitLines(std::u16string_view text);

// Whether the control shows texts the driver measures: edits and memos scroll theirs,
// and panels show none.
bool ShowsText(TControlKind kind);

#endif // DRIVERSUPPORT_H
