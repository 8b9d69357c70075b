// SPDX-License-Identifier: MIT
#ifndef STANDIN_H
#define STANDIN_H

#include <cstring>
#include <windows.h>

// A system function replaced, for as long as this object lives, by a stand-in that
// fails as a real system may (an older Windows, a system short of memory), where Wine
// never does. The window library is linked into the test program, so that its calls
// go through the program's own import table: the table's entry for the function is
// pointed at the stand-in, then back at the system's. The system's DLLs, which call
// each other directly, never see it; nor does what is loaded at run time.
class TStandIn
{
public:
    TStandIn(const char *dll, const char *function, const void *standIn)
    {
        auto *base = reinterpret_cast<BYTE *>(GetModuleHandleW(nullptr));
        const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
        const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY &imports
            = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto *module
             = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress);
             imports.VirtualAddress && module->Name; ++module) {
            if (lstrcmpiA(reinterpret_cast<const char *>(base + module->Name), dll) != 0)
                continue;
            const auto *names
                = reinterpret_cast<const IMAGE_THUNK_DATA *>(base + module->OriginalFirstThunk);
            auto *addresses = reinterpret_cast<IMAGE_THUNK_DATA *>(base + module->FirstThunk);
            for (; names->u1.AddressOfData; ++names, ++addresses) {
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                    continue;
                const auto *name = reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(
                    base + names->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char *>(name->Name), function) == 0) {
                    entry = reinterpret_cast<void **>(&addresses->u1.Function);
                    original = *entry;
                    Point(const_cast<void *>(standIn));
                    return;
                }
            }
        }
    }
    ~TStandIn()
    {
        if (entry)
            Point(original);
    }
    TStandIn(const TStandIn &) = delete;
    TStandIn &operator=(const TStandIn &) = delete;

    // Whether the program imports the function, so that the stand-in is in place.
    explicit operator bool() const { return entry != nullptr; }
    // The system's own function, for a stand-in that fails only some calls.
    template<typename Function> Function System() const
    {
        return reinterpret_cast<Function>(original);
    }

private:
    void Point(void *function)
    {
        DWORD protection = 0;
        VirtualProtect(entry, sizeof *entry, PAGE_READWRITE, &protection);
        *entry = function;
        VirtualProtect(entry, sizeof *entry, protection, &protection);
        FlushInstructionCache(GetCurrentProcess(), entry, sizeof *entry);
    }

    void **entry = nullptr;
    void *original = nullptr;
};

#endif // STANDIN_H
