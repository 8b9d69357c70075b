// SPDX-License-Identifier: MIT
#ifndef SYSTEMERROR_H
#define SYSTEMERROR_H

#include <string>
#include <windows.h>

// A system call that the window cannot do without has failed: one sentence naming
// what could not be made and the system's own words for why, then the program ends
// with status 1. A null handle is never carried on.
[[noreturn]] inline void StopOnSystemError(const wchar_t *what)
{
    const DWORD error = GetLastError();
    wchar_t *reason = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                       | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<wchar_t *>(&reason), 0, nullptr);
    std::wstring sentence = L"The program could not make ";
    sentence += what;
    sentence += L": ";
    sentence += reason ? reason : (L"system error " + std::to_wstring(error)).c_str();
    LocalFree(reason);
    while (!sentence.empty() && (sentence.back() == L'\n' || sentence.back() == L'\r'))
        sentence.pop_back();
    MessageBoxW(nullptr, sentence.c_str(), nullptr, MB_OK | MB_ICONSTOP);
    ExitProcess(1);
}

#endif // SYSTEMERROR_H
