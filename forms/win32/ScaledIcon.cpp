// SPDX-License-Identifier: MIT
// LoadIconWithScaleDown where Windows has it, alone in its file so that a test
// program can link an older Windows in its place.
#include "NativeDialog.h"

TLoadIconWithScaleDown SystemLoadIconWithScaleDown()
{
    // The common controls 6 that the manifest asks for, which the program has loaded
    // already: a lookup, never a load.
    static const TLoadIconWithScaleDown function = [] {
        const HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
        return comctl ? reinterpret_cast<TLoadIconWithScaleDown>(
                   reinterpret_cast<void *>(GetProcAddress(comctl, "LoadIconWithScaleDown")))
                      : nullptr;
    }();
    return function;
}
