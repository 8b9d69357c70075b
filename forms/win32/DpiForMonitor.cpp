// SPDX-License-Identifier: MIT
// GetDpiForMonitor where Windows has it, alone in its file so that a test program
// can link a monitor of another scale in its place.
#include "Dpi.h"

#include "SystemLibrary.h"

TGetDpiForMonitor SystemGetDpiForMonitor()
{
    static const TGetDpiForMonitor function = [] {
        const HMODULE shcore = LoadSystemLibrary(L"shcore.dll");
        return shcore ? reinterpret_cast<TGetDpiForMonitor>(
                   reinterpret_cast<void *>(GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    return function;
}
