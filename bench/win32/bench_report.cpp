// SPDX-License-Identifier: MIT
// The report on the real window under Wine against the floor of the same system: the
// same finished text set into the memo in one call, and the same lines appended in
// one call. Both include the repaint that the user waits for. Measured and floor
// take turns, round after round, and each is the median of its rounds.
#include "FormDriver.h"
#include "Growth.h"
#include "NativeForm.h"
#include "Unit4.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

TForm1 *Form = nullptr;
HWND Memo = nullptr;
std::wstring Report; // what "Выполнить" writes with two full sets
std::wstring Intersection; // what one "Наследник" appends

void Settle()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

double Nanoseconds()
{
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return double(count.QuadPart) * 1e9 / double(frequency.QuadPart);
}

double Timed(const std::function<void()> &step)
{
    const double start = Nanoseconds();
    step();
    return Nanoseconds() - start;
}

// As a click does: the handler through the form's Dispatch, which writes its memo
// lines in one piece once it is done, then the window settles.
void Click(void (TForm1::*handler)())
{
    Form->Native().Dispatch([handler] { (Form->*handler)(); });
    Settle();
}

std::wstring MemoText()
{
    std::wstring text(GetWindowTextLengthW(Memo) + 1, L'\0');
    text.resize(GetWindowTextW(Memo, text.data(), int(text.size())));
    return text;
}

void SetMemoText(const std::wstring &text)
{
    SetWindowTextW(Memo, text.c_str());
    Settle();
}

void AppendTo(HWND memo, const std::wstring &text)
{
    const int length = GetWindowTextLengthW(memo);
    SendMessageW(memo, EM_SETSEL, length, length);
    SendMessageW(memo, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    Settle();
}

void AppendToMemo(const std::wstring &text)
{
    AppendTo(Memo, text);
}

// A function of the system's calling convention, which on 32-bit Windows no lambda has.
BOOL CALLBACK TakeMemo(HWND child, LPARAM param)
{
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    if (lstrcmpiW(name, L"Edit") == 0 && (GetWindowLongW(child, GWL_STYLE) & ES_MULTILINE)) {
        *reinterpret_cast<HWND *>(param) = child;
        return FALSE;
    }
    return TRUE;
}

// The memo is the window's one multi-line edit.
HWND FindMemo(HWND window)
{
    HWND found = nullptr;
    EnumChildWindows(window, TakeMemo, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Both sets hold every element from 0 to 100, as if typed in; the entry mode keeps
// the report from loading the default data.
void TypeFullSets(TFormDriver &driver)
{
    driver.ClickItem(Form->RadioGroup1, 1);
    Settle();
    N1 = N2 = K1 = K2 = 101;
    Set1 = EmptySet;
    for (std::int32_t e = 0; e <= 100; ++e)
        Set1.Include(e);
    Set2 = Set1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Returns 1 when the target is missed.
int PrintRatio(const char *label, double measured, double floor, double target)
{
    const double ratio = measured / floor;
    std::printf("%-44s %6.2f x floor   (target at most %.2f)%s   %.0f us against %.0f us\n", label,
                ratio, target, ratio > target ? "  MISSED" : "", measured / 1000, floor / 1000);
    return ratio > target;
}

constexpr int Rounds = 31;

int Button1()
{
    std::vector<double> measured, floor;
    for (int round = 0; round < Rounds; ++round) {
        measured.push_back(Timed([] { Click(&TForm1::Button1Click); }));
        floor.push_back(Timed([] { SetMemoText(Report); }));
    }
    return PrintRatio("Выполнить, two full sets", Median(measured), Median(floor), 2.0);
}

// Each round starts, untimed, from the finished report and times one append to it.
int Button3()
{
    std::vector<double> measured, floor;
    for (int round = 0; round < Rounds; ++round) {
        SetMemoText(Report);
        measured.push_back(Timed([] { Click(&TForm1::Button3Click); }));
        SetMemoText(Report);
        floor.push_back(Timed([] { AppendToMemo(Intersection); }));
    }
    return PrintRatio("Наследник, two full sets", Median(measured), Median(floor), 2.0);
}

// The growth's floor: an edit of the system's own with the memo's styles, size and font,
// holding the same report, in a plain window of its own beside the program's, shown
// without taking the activation.
HWND MakeFloorMemo()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"BenchFloor";
    RegisterClassExW(&windowClass);
    RECT memo, form;
    GetWindowRect(Memo, &memo);
    GetWindowRect(GetAncestor(Memo, GA_ROOT), &form);
    RECT frame{0, 0, memo.right - memo.left, memo.bottom - memo.top};
    AdjustWindowRectEx(&frame, WS_OVERLAPPED | WS_CAPTION, FALSE, 0);
    HWND window = CreateWindowExW(0, L"BenchFloor", L"Floor", WS_OVERLAPPED | WS_CAPTION,
                                  form.right + 4, form.top, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN
                                    | WS_TABSTOP,
                                0, 0, memo.right - memo.left, memo.bottom - memo.top, window,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window || !edit)
        return nullptr;
    SendMessageW(edit, WM_SETFONT, SendMessageW(Memo, WM_GETFONT, 0, 0), FALSE);
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    SetWindowTextW(edit, Report.c_str());
    ShowWindow(window, SW_SHOWNOACTIVATE);
    Settle();
    return edit;
}

// 2,000 clicks on "Наследник" after the report, and beside them, for the reason, the
// floor's own growth: the same lines appended in one call to an edit of the system's
// own from the same report. Click and append take turns, step after step, so that a
// load that comes and goes, and the memory each edit has taken, weigh on both alike.
int Growth()
{
    HWND floorMemo = MakeFloorMemo();
    if (!floorMemo) {
        std::printf("%-44s not measured: no floor's edit\n", "growth over 2,000 Наследник clicks");
        return 1;
    }
    Click(&TForm1::Button1Click);
    std::vector<double> clicks, appends;
    for (int i = 0; i < 2000; ++i) {
        clicks.push_back(Timed([] { Click(&TForm1::Button3Click); }));
        appends.push_back(Timed([floorMemo] { AppendTo(floorMemo, Intersection); }));
    }
    return growth::Print(int(SendMessageW(Memo, EM_GETLINECOUNT, 0, 0)), clicks, appends);
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TForm1 form;
    Form = &form;
    TFormDriver driver(form);
    Memo = FindMemo(GetActiveWindow());
    if (!WorkSet || !Memo) {
        std::fputs("bench_report: the window never ran its activation handler\n", stderr);
        return 1;
    }
    TypeFullSets(driver);
    Click(&TForm1::Button1Click);
    Report = MemoText();
    Click(&TForm1::Button3Click);
    Intersection = MemoText().substr(Report.size());

    int missed = Button1();
    missed += Button3();
    missed += Growth();
    std::fflush(stdout);
    return missed ? 1 : 0;
}
