// SPDX-License-Identifier: MIT
// A DLL left beside the program under a system DLL's name, as anyone can leave one
// in a Downloads folder: it exports none of the system DLL's functions, only one of
// its own to be known by, and says it was loaded by setting an environment variable
// of the process to its own path.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved)
{
    static_cast<void>(reserved);
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(self, path, MAX_PATH);
        SetEnvironmentVariableW(L"SETCLASS_PLANTED_DLL_LOADED", path);
    }
    return TRUE;
}

extern "C" __declspec(dllexport) int PlantedDll()
{
    return 1;
}
