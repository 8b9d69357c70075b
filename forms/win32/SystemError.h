// SPDX-License-Identifier: MIT
#ifndef SYSTEMERROR_H
#define SYSTEMERROR_H

// The one stop for a system call that failed.

#include <string>
#include <windows.h>

// A system call that the window cannot do without has failed: one sentence naming
// what could not be made and why, then the program ends with status 1. A null handle
// is never carried on.
[[noreturn]] inline void StopWithReason(const wchar_t *what, const wchar_t *reason)
{
    std::wstring sentence = L"The program could not make ";
    sentence += what;
    sentence += L": ";
    sentence += reason;
    while (!sentence.empty() && (sentence.back() == L'\n' || sentence.back() == L'\r'))
        sentence.pop_back();
    MessageBoxW(nullptr, sentence.c_str(), nullptr, MB_OK | MB_ICONSTOP);
    ExitProcess(1);
}

// The same, with the system's own words for why: its last error. A call that may
// fail without setting one is preceded by SetLastError(0), so that a reason left
// from an earlier call is never named; a call that never sets one stops with a
// reason of its own (StopWithReason).
[[noreturn]] inline void StopOnSystemError(const wchar_t *what)
{
    const DWORD error = GetLastError();
    if (error == ERROR_SUCCESS)
        StopWithReason(what, L"the system gave no reason");
    wchar_t *reason = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                       | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<wchar_t *>(&reason), 0, nullptr);
    const std::wstring text = reason ? reason : L"system error " + std::to_wstring(error);
    LocalFree(reason);
    StopWithReason(what, text.c_str());
}

#endif // SYSTEMERROR_H
