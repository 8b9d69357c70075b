// SPDX-License-Identifier: MIT
// The system's annotation service, alone in its file so that a test program can
// link its own.
#include "Accessible.h"

#include "SystemLibrary.h"

#include <oleacc.h>

IAccPropServices *SystemAccPropServices()
{
    // COM from the system folder at run time, as the accessibility DLLs are: the
    // window's thread joins a single-threaded apartment once, for as long as the
    // program runs (a thread already in one stays as it is).
    using TInitialize = HRESULT(WINAPI *)(void *, DWORD);
    using TCreate = HRESULT(WINAPI *)(REFCLSID, IUnknown *, DWORD, REFIID, void **);
    static const TCreate create = []() -> TCreate {
        const HMODULE ole = LoadSystemLibrary(L"ole32.dll");
        if (!ole)
            return nullptr;
        const auto initialize
            = reinterpret_cast<TInitialize>(reinterpret_cast<void *>(GetProcAddress(ole, "CoInitializeEx")));
        const auto made
            = reinterpret_cast<TCreate>(reinterpret_cast<void *>(GetProcAddress(ole, "CoCreateInstance")));
        if (!initialize || !made)
            return nullptr;
        const HRESULT joined = initialize(nullptr, COINIT_APARTMENTTHREADED);
        return SUCCEEDED(joined) || joined == RPC_E_CHANGED_MODE ? made : nullptr;
    }();
    // The class and its interface, which MinGW's headers name only as symbols of a
    // library of their own.
    constexpr CLSID accPropServices{0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
    constexpr IID servicesInterface{0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
    IAccPropServices *services = nullptr;
    if (!create
        || FAILED(create(accPropServices, nullptr, CLSCTX_INPROC_SERVER, servicesInterface,
                         reinterpret_cast<void **>(&services))))
        return nullptr;
    return services;
}
