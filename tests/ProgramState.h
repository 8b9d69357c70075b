// SPDX-License-Identifier: MIT
#ifndef PROGRAMSTATE_H
#define PROGRAMSTATE_H

// The handlers' state belongs to the program and outlives a window: each test of a
// window starts from the program's start.

#include "Unit4.h"

inline void ResetProgramState()
{
    N1 = N2 = K1 = K2 = 0;
    WorkSet.reset();
    HeirSet.reset();
    Set1 = Set2 = UnionSet = CrossSet = EmptySet;
}

#endif // PROGRAMSTATE_H
