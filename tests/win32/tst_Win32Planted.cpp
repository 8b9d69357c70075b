// SPDX-License-Identifier: MIT
// The system's accessibility DLLs come from the system folder, never from the
// executable's own: this program stands beside DLLs of their names that would say
// so if they were loaded. It imports neither DLL itself, so that only the window
// library's loading is seen.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "NativeForm.h"
#include "ProgramState.h"
#include "SetFormat.h"
#include "Unit4.h"
#include "Wide.h"

#include <oleacc.h>

#include <string>

namespace {

constexpr wchar_t Marker[] = L"SETCLASS_PLANTED_DLL_LOADED";

std::wstring Folder(std::wstring path)
{
    path.resize(path.find_last_of(L'\\') + 1);
    return path;
}

std::wstring ModulePath(HMODULE module)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    return path;
}

std::wstring SystemFolder()
{
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder) + L'\\';
}

bool SameFolder(const std::wstring &a, const std::wstring &b)
{
    return lstrcmpiW(a.c_str(), b.c_str()) == 0;
}

std::wstring MarkerValue()
{
    wchar_t value[MAX_PATH] = {};
    return GetEnvironmentVariableW(Marker, value, MAX_PATH) ? value : L"";
}

// Whether the module is one of the planted DLLs, which export a function of their own.
bool Planted(HMODULE module)
{
    return GetProcAddress(module, "PlantedDll") != nullptr;
}

} // namespace

TEST_CASE("a screen reader's request loads oleacc.dll and oleaut32.dll from the system folder")
{
    const std::wstring own = Folder(ModulePath(nullptr));
    for (const wchar_t *name : {L"oleacc.dll", L"oleaut32.dll"}) {
        CAPTURE(Utf16(name));
        REQUIRE(GetFileAttributesW((own + name).c_str()) != INVALID_FILE_ATTRIBUTES);
    }
    REQUIRE(MarkerValue().empty());

    ResetProgramState();
    TForm1 form;
    HWND edit = form.Edit1.Native().Window();
    const LRESULT object = SendMessageW(edit, WM_GETOBJECT, 0, LPARAM(OBJID_CLIENT));

    CAPTURE(Utf16(MarkerValue()));
    CHECK(MarkerValue().empty());
    CHECK(object != 0);
    for (const wchar_t *name : {L"oleacc.dll", L"oleaut32.dll"}) {
        CAPTURE(Utf16(name));
        HMODULE module = GetModuleHandleW(name);
        REQUIRE(module);
        CAPTURE(Utf16(ModulePath(module)));
        CHECK_FALSE(Planted(module));
    }
    // Only the window library loads oleacc.dll here, so its file is the one that was
    // asked for. (oleaut32.dll may come earlier, with Wine's own ole32, which Wine
    // then names by the folder it looked in first, though it runs its own code.)
    CHECK(SameFolder(Folder(ModulePath(GetModuleHandleW(L"oleacc.dll"))), SystemFolder()));
}

TEST_CASE("the planted DLL says so when it is loaded")
{
    // Else the test above would pass without a planted DLL that works.
    const std::wstring planted = Folder(ModulePath(nullptr)) + L"planted-probe.dll";
    HMODULE module = LoadLibraryW(planted.c_str());
    REQUIRE(module);
    CHECK(SameFolder(MarkerValue(), planted));
    CHECK(Planted(module));
    FreeLibrary(module);
    SetEnvironmentVariableW(Marker, nullptr);
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    doctest::Context context(argc, argv);
    return context.run();
}
