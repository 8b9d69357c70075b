// SPDX-License-Identifier: MIT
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
