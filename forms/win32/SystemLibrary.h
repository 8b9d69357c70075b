// SPDX-License-Identifier: MIT
#ifndef SYSTEMLIBRARY_H
#define SYSTEMLIBRARY_H

// A DLL of the system's, loaded from the system folder only.

#include <string>
#include <windows.h>

// One of the system's own DLLs, loaded from the system folder by its full path, or
// null where that folder has none of the name. A bare name would be looked for in
// the executable's folder first, where anyone can leave a DLL of that name (say, in
// Downloads); a full path is safe on every Windows from XP on.
inline HMODULE LoadSystemLibrary(const wchar_t *name)
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    std::wstring path(folder, length);
    path += L'\\';
    path += name;
    return LoadLibraryW(path.c_str());
}

#endif // SYSTEMLIBRARY_H
