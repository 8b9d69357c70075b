// SPDX-License-Identifier: MIT
#ifndef WINDOWFIXTURE_H
#define WINDOWFIXTURE_H

// The fixture of a doctest case that drives the window: the program's state as at
// its start, a fresh window shown and active, and no dialog left open at the end.

#include "FormDriver.h"
#include "ProgramState.h"
#include "Unit4.h"

#include <doctest/doctest.h>

struct FreshState
{
    FreshState() { ResetProgramState(); }
};

struct WindowFixture : FreshState
{
    TForm1 form;
    TFormDriver driver{form};

    ~WindowFixture() { CHECK_MESSAGE(!driver.DialogOpen(), "a dialog was left open"); }
};

#endif // WINDOWFIXTURE_H
