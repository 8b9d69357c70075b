// SPDX-License-Identifier: MIT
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
