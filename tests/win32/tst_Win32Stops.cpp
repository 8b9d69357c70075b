// SPDX-License-Identifier: MIT
// A system call that the window cannot do without fails: the program says so in one
// sentence, with the system's reason (or its own, where the call gives none), and ends
// with status 1, rather than carry on from a box that was never shown or from text it
// never measured. Each case runs in a process of its own, this program started again
// with the case's name, where a stand-in fails the call; this one reads the sentence
// from the stop's box, closes it, and takes the status. The same way, a window closed
// while one of its dialogs is up ends with status 0 and no stop, and a paste into the
// memo, however long its line, leaves the window answering within seconds.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "FormDriver.h"
#include "NativeControl.h"
#include "NativeForm.h"
#include "ProgramState.h"
#include "SetFormat.h"
#include "StandIn.h"
#include "Unit4.h"
#include "Utf.h"
#include "Wide.h"

#include <commctrl.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr wchar_t CaseVariable[] = L"SETCLASS_STOP_CASE";

// A reason left behind by an earlier call, which no stop may name as its own.
constexpr DWORD StaleError = ERROR_FILE_NOT_FOUND;

// The stand-ins: each fails as the system may, with a reason or with none.
INT_PTR WINAPI DialogOutOfMemory(HINSTANCE, LPCDLGTEMPLATEW, HWND, DLGPROC, LPARAM)
{
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return -1;
}

INT_PTR WINAPI DialogWithoutReason(HINSTANCE, LPCDLGTEMPLATEW, HWND, DLGPROC, LPARAM)
{
    return -1;
}

// The other failure a dialog's call gives: 0, as for an owner it does not take.
INT_PTR WINAPI DialogEndedAtOnce(HINSTANCE, LPCDLGTEMPLATEW, HWND, DLGPROC, LPARAM)
{
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
}

// A call that succeeds and leaves a last error behind, as Windows' calls may: the beep
// just before the error box.
BOOL WINAPI BeepLeavingStaleError(UINT)
{
    SetLastError(StaleError);
    return TRUE;
}

BOOL WINAPI MetricsUnread(HDC, TEXTMETRICW *)
{
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

HDC WINAPI NoDeviceContext(HWND)
{
    return nullptr;
}

// A device context, or text metrics, refused with no reason right after a call that
// succeeded and left a reason behind, as a successful call may: the screen's work
// area, which the error box asks for before it measures its text.
decltype(&GetDC) systemGetDC = nullptr;
decltype(&GetMonitorInfoW) systemMonitorInfo = nullptr;
bool refuseNext = false;

BOOL WINAPI MonitorInfoLeavingStaleError(HMONITOR monitor, MONITORINFO *info)
{
    const BOOL given = systemMonitorInfo(monitor, info);
    SetLastError(StaleError);
    refuseNext = true;
    return given;
}

HDC WINAPI NoDeviceContextAfterMonitor(HWND window)
{
    return refuseNext ? nullptr : systemGetDC(window);
}

decltype(&GetTextMetricsW) systemTextMetrics = nullptr;

BOOL WINAPI MetricsUnreadAfterMonitor(HDC dc, TEXTMETRICW *metrics)
{
    return refuseNext ? FALSE : systemTextMetrics(dc, metrics);
}

BOOL WINAPI SubclassRefused(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR)
{
    return FALSE;
}

BOOL WINAPI CommonControlsRefused(const INITCOMMONCONTROLSEX *)
{
    return FALSE;
}

std::wstring SystemReason(DWORD error)
{
    wchar_t *text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                       | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring reason = text ? text : L"";
    LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r'))
        reason.pop_back();
    return reason;
}

struct TCase
{
    const char *name;
    const char *dll;
    const char *function;
    const void *standIn;
    // When the stand-in comes in: before the application starts, or once it has.
    bool beforeStart;
    // What the window is asked to do once it stands: open the error box, for a size
    // that is no number.
    bool opensDialog;
    std::wstring sentence;
    // Whether the stand-in fails only after the call before it left a reason behind.
    bool afterStaleCall = false;
};

const TCase cases[]{
    {"a dialog that cannot be made, out of memory", "USER32.dll", "DialogBoxIndirectParamW",
     reinterpret_cast<const void *>(&DialogOutOfMemory), false, true,
     L"The program could not make the dialog \"'x' is not a valid integer value.\": "
         + SystemReason(ERROR_NOT_ENOUGH_MEMORY)},
    {"a dialog that cannot be made, for no reason the system gives", "USER32.dll",
     "DialogBoxIndirectParamW", reinterpret_cast<const void *>(&DialogWithoutReason), false, true,
     L"The program could not make the dialog \"'x' is not a valid integer value.\": the system "
     L"gave "
     L"no reason"},
    {"a dialog that ends at once with 0, its window still open", "USER32.dll",
     "DialogBoxIndirectParamW", reinterpret_cast<const void *>(&DialogEndedAtOnce), false, true,
     L"The program could not make the dialog \"'x' is not a valid integer value.\": "
         + SystemReason(ERROR_INVALID_WINDOW_HANDLE)},
    {"text metrics that cannot be read", "GDI32.dll", "GetTextMetricsW",
     reinterpret_cast<const void *>(&MetricsUnread), false, false,
     L"The program could not make the layout of its text: " + SystemReason(ERROR_INVALID_HANDLE)},
    {"no device context to measure text in", "USER32.dll", "GetDC",
     reinterpret_cast<const void *>(&NoDeviceContext), false, false,
     L"The program could not make the layout of its text: the system gave no reason"},
    {"no device context for the error box's text, right after a call that left a reason", "USER32.dll",
     "GetDC", reinterpret_cast<const void *>(&NoDeviceContextAfterMonitor), false, true,
     L"The program could not make the layout of its text: the system gave no reason", true},
    {"text metrics for the error box's text unread, right after a call that left a reason",
     "GDI32.dll", "GetTextMetricsW", reinterpret_cast<const void *>(&MetricsUnreadAfterMonitor), false, true,
     L"The program could not make the layout of its text: the system gave no reason", true},
    {"a subclass refused, which sets no last error", "COMCTL32.dll", "SetWindowSubclass",
     reinterpret_cast<const void *>(&SubclassRefused), false, false,
     L"The program could not make a control of its window: the common controls did not pass its "
     L"messages to the program"},
    {"the common controls refused, which set no last error", "COMCTL32.dll", "InitCommonControlsEx",
     reinterpret_cast<const void *>(&CommonControlsRefused), true, false,
     L"The program could not make the system's common controls ready: the common controls "
     L"library did not register its window classes"},
};

// In the child: the case's stand-in in place, the window made and, where the case
// says, its information dialog opened. The stop ends the process; coming back here
// means it never came.
int RunCase(const TCase &row, int argc, char **argv)
{
    std::optional<TStandIn> standIn;
    std::optional<TStandIn> beep;
    std::optional<TStandIn> monitor;
    auto plant = [&] {
        standIn.emplace(row.dll, row.function, row.standIn);
        if (!*standIn)
            std::exit(3);
        if (row.afterStaleCall) {
            systemGetDC = standIn->System<decltype(systemGetDC)>();
            systemTextMetrics = standIn->System<decltype(systemTextMetrics)>();
            monitor.emplace("USER32.dll", "GetMonitorInfoW",
                            reinterpret_cast<const void *>(&MonitorInfoLeavingStaleError));
            systemMonitorInfo = monitor->System<decltype(systemMonitorInfo)>();
        }
        SetLastError(StaleError);
    };
    if (row.beforeStart)
        plant();
    TApplication application(argc, argv);
    ResetProgramState();
    if (!row.beforeStart && !row.opensDialog)
        plant();
    TForm1 form;
    // The parent reads the stop's box and presses its OK.
    TFormDriver::LeaveDialogsOpen();
    TFormDriver driver{form};
    if (row.opensDialog) {
        driver.ClickItem(form.RadioGroup1, 1);
        form.Edit1.SetText(u"x");
        form.Edit3.SetText(u"1");
        beep.emplace("USER32.dll", "MessageBeep",
                     reinterpret_cast<const void *>(&BeepLeavingStaleError));
        plant();
        driver.Click(form.Button4);
    }
    return 2;
}

struct TFound
{
    DWORD process;
    HWND box;
};

BOOL CALLBACK FindBox(HWND window, LPARAM found)
{
    auto *wanted = reinterpret_cast<TFound *>(found);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (process == wanted->process && IsWindowVisible(window)
        && std::wstring(className) == L"#32770") {
        wanted->box = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK LongestText(HWND child, LPARAM longest)
{
    auto *text = reinterpret_cast<std::u16string *>(longest);
    const std::u16string own = WindowText(child);
    if (own.size() > text->size())
        *text = own;
    return TRUE;
}

struct TStop
{
    bool boxShown = false;
    std::u16string sentence;
    bool ended = false;
    DWORD status = 0;
};

// This program started again for the case of that name.
bool StartChild(const char *name, PROCESS_INFORMATION &child)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(path) + L"\"";
    SetEnvironmentVariableW(CaseVariable, Wide(FromUtf8(name)).c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    const BOOL started = CreateProcessW(path, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                        nullptr, &startup, &child);
    SetEnvironmentVariableW(CaseVariable, nullptr);
    return started != FALSE;
}

// A child of this program, run for one case: polled while it lives and, whatever
// the case found, waited for to its end, or killed when it outlives its deadline.
class TChild
{
public:
    explicit TChild(const char *name) : started(StartChild(name, process)) {}
    ~TChild()
    {
        if (!started)
            return;
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process.hProcess, 9);
            WaitForSingleObject(process.hProcess, 5000);
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    TChild(const TChild &) = delete;
    TChild &operator=(const TChild &) = delete;

    bool Started() const { return started; }
    DWORD Id() const { return process.dwProcessId; }

    // Calls `done` every 50 ms until it says so, the child ends, or the seconds pass.
    template <class TDone> void PollFor(int seconds, TDone done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline
               && WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT)
            if (done())
                return;
    }

    // Whether the child ends within the milliseconds, with its status if it does.
    bool EndsWithin(DWORD milliseconds, DWORD &status)
    {
        if (WaitForSingleObject(process.hProcess, milliseconds) != WAIT_OBJECT_0)
            return false;
        GetExitCodeProcess(process.hProcess, &status);
        return true;
    }

private:
    PROCESS_INFORMATION process{};
    bool started;
};

// Starts this program again for the case, waits for its stop's box (a few seconds at
// most), reads the box's text, presses OK and waits for the end.
TStop RunChild(const char *name)
{
    TStop stop;
    TChild child(name);
    if (!child.Started())
        return stop;
    TFound found{child.Id(), nullptr};
    child.PollFor(30, [&] {
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&found));
        return found.box != nullptr;
    });
    if (found.box) {
        stop.boxShown = true;
        EnumChildWindows(found.box, LongestText, reinterpret_cast<LPARAM>(&stop.sentence));
        PostMessageW(found.box, WM_COMMAND, IDOK, 0);
    }
    stop.ended = child.EndsWithin(10000, stop.status);
    return stop;
}

// The window closed while one of its dialogs is up, the program running as it
// does for a user.
struct TCloseCase
{
    const char *name;
    std::u16string_view size;
    std::u16string dialogText;
};

const TCloseCase closeCases[]{
    {"the window closed while the information dialog is up", u"", u"Введите размерность множеств"},
    {"the window closed while the error box is up", u"x", u"'x' is not a valid integer value."},
};

// In the child: the window shown with the sizes' button pressed, which opens the
// case's dialog; then the event loop, whose status is the program's.
int RunClose(const TCloseCase &row, int argc, char **argv)
{
    TApplication application(argc, argv);
    ResetProgramState();
    TForm1 form;
    form.Edit1.SetText(row.size);
    form.Edit3.SetText(u"1");
    PostMessageW(form.RadioGroup1.Native().Item(1), BM_CLICK, 0, 0);
    PostMessageW(form.Button4.Native().Window(), BM_CLICK, 0, 0);
    return application.Run(form);
}

BOOL CALLBACK FindMainWindow(HWND window, LPARAM found)
{
    auto *wanted = reinterpret_cast<TFound *>(found);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (process == wanted->process && std::wstring(className) == L"SetclassForm") {
        wanted->box = window;
        return FALSE;
    }
    return TRUE;
}

// Any box the process shows other than `dialog`.
struct TOtherBox
{
    DWORD process;
    HWND dialog;
    HWND box;
};

BOOL CALLBACK FindOtherBox(HWND window, LPARAM found)
{
    auto *wanted = reinterpret_cast<TOtherBox *>(found);
    TFound box{wanted->process, nullptr};
    FindBox(window, reinterpret_cast<LPARAM>(&box));
    if (box.box && box.box != wanted->dialog) {
        wanted->box = box.box;
        return FALSE;
    }
    return TRUE;
}

struct TClosed
{
    std::u16string dialogText;
    bool closeSent = false;
    std::u16string boxAfterClose;
    bool ended = false;
    DWORD status = 0;
};

// Starts the case's child, waits for its dialog, reads it, sends the main window
// WM_CLOSE, as Task Manager's End task does, and waits for the end (a few seconds
// at most), reading and answering any box that comes instead.
TClosed RunCloseChild(const char *name)
{
    TClosed closed;
    TChild child(name);
    if (!child.Started())
        return closed;
    TFound dialog{child.Id(), nullptr};
    child.PollFor(30, [&] {
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&dialog));
        return dialog.box != nullptr;
    });
    TFound main{child.Id(), nullptr};
    EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&main));
    if (dialog.box && main.box) {
        EnumChildWindows(dialog.box, LongestText, reinterpret_cast<LPARAM>(&closed.dialogText));
        closed.closeSent = PostMessageW(main.box, WM_CLOSE, 0, 0) != FALSE;
    }
    child.PollFor(10, [&] {
        TOtherBox other{child.Id(), dialog.box, nullptr};
        EnumWindows(FindOtherBox, reinterpret_cast<LPARAM>(&other));
        if (other.box && closed.boxAfterClose.empty()) {
            EnumChildWindows(other.box, LongestText, reinterpret_cast<LPARAM>(&closed.boxAfterClose));
            PostMessageW(other.box, WM_COMMAND, IDOK, 0);
        }
        return false;
    });
    closed.ended = child.EndsWithin(0, closed.status);
    return closed;
}

// A paste into the memo, the program running as it does for a user: however long
// the line, the window answers within seconds, and a line the memo does not take
// is refused whole, with a dialog that says so.
struct TPasteCase
{
    const char *name;
    TPasteBy by;
    std::size_t lineLength; // each line's
    std::size_t lines;
    bool refused;
};

const TPasteCase pasteCases[]{
    {"100,000 characters in one line, by Ctrl+V", TPasteBy::CtrlV, 100000, 1, true},
    {"100,000 characters in one line, by Shift+Insert", TPasteBy::ShiftInsert, 100000, 1, true},
    {"100,000 characters in one line, by the context menu", TPasteBy::ContextMenu, 100000, 1, true},
    {"the longest line the memo takes, by Ctrl+V", TPasteBy::CtrlV, TNativeControl::MemoLineLimit, 1, false},
    {"100,000 characters in lines of 100, by Ctrl+V", TPasteBy::CtrlV, 100, 1000, false},
};

std::u16string Pasted(const TPasteCase &row)
{
    std::u16string text;
    for (std::size_t i = 0; i < row.lines; ++i) {
        if (i > 0)
            text += u"\r\n";
        text.append(row.lineLength, char16_t(u'0' + i % 10));
    }
    return text;
}

// In the child: the text pasted into the memo as the row says, then the event loop,
// whose status is the program's.
int RunPaste(const TPasteCase &row, int argc, char **argv)
{
    TApplication application(argc, argv);
    ResetProgramState();
    TForm1 form;
    // The parent reads the refusal's box and presses its OK.
    TFormDriver::LeaveDialogsOpen();
    TFormDriver driver{form};
    driver.Paste(form.Memo1, Pasted(row), row.by);
    return application.Run(form);
}

BOOL CALLBACK FindMemo(HWND window, LPARAM found)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (lstrcmpiW(className, L"Edit") == 0 && (GetWindowLongPtrW(window, GWL_STYLE) & ES_MULTILINE)) {
        *reinterpret_cast<HWND *>(found) = window;
        return FALSE;
    }
    return TRUE;
}

struct TPasted
{
    bool windowFound = false;
    bool answered = false; // the memo told its length within the deadline
    std::u16string dialogText;
    LRESULT memoLength = -1;
    bool ended = false;
    DWORD status = 0;
};

// Starts the case's child, and waits, 10 seconds at most, for its memo to answer
// with the length it was to take, reading and answering the dialog that comes on the
// way; then closes the window and waits for the end.
TPasted RunPasteChild(const TPasteCase &row)
{
    TPasted pasted;
    TChild child(row.name);
    if (!child.Started())
        return pasted;
    TFound main{child.Id(), nullptr};
    HWND memo = nullptr;
    child.PollFor(30, [&] {
        EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&main));
        if (main.box)
            EnumChildWindows(main.box, FindMemo, reinterpret_cast<LPARAM>(&memo));
        return memo != nullptr;
    });
    pasted.windowFound = memo != nullptr;
    const std::size_t wanted = row.refused ? 0 : Pasted(row).size();
    if (memo)
        child.PollFor(10, [&] {
            TFound box{child.Id(), nullptr};
            EnumWindows(FindBox, reinterpret_cast<LPARAM>(&box));
            if (box.box && pasted.dialogText.empty()) {
                EnumChildWindows(box.box, LongestText, reinterpret_cast<LPARAM>(&pasted.dialogText));
                PostMessageW(box.box, WM_COMMAND, IDOK, 0);
                return false;
            }
            DWORD_PTR length = 0;
            if (SendMessageTimeoutW(memo, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 500, &length)
                && length == wanted && (!row.refused || !pasted.dialogText.empty()) && !box.box) {
                pasted.answered = true;
                pasted.memoLength = LRESULT(length);
            }
            return pasted.answered;
        });
    if (main.box)
        PostMessageW(main.box, WM_CLOSE, 0, 0);
    pasted.ended = child.EndsWithin(10000, pasted.status);
    return pasted;
}

} // namespace

TEST_CASE("a paste into the memo, however long its line, leaves the window answering within seconds")
{
    const std::u16string refusal = u"Текст не вставлен: в поле «Результат» строка не длиннее "
                                   + Utf16(std::to_wstring(TNativeControl::MemoLineLimit)) + u" знаков.";
    for (const TPasteCase &row : pasteCases) {
        INFO(std::string(row.name));
        const TPasted pasted = RunPasteChild(row);
        REQUIRE(pasted.windowFound);
        CHECK_MESSAGE(pasted.answered, "the memo did not answer within 10 s with the length it was to take");
        CHECK(pasted.dialogText == (row.refused ? refusal : u""));
        CHECK(pasted.ended);
        CHECK(pasted.status == 0);
    }
}

TEST_CASE("closing the window while a dialog is up ends the program as a close does")
{
    for (const TCloseCase &row : closeCases) {
        INFO(std::string(row.name));
        const TClosed closed = RunCloseChild(row.name);
        CHECK(closed.dialogText == row.dialogText);
        REQUIRE(closed.closeSent);
        CHECK(closed.boxAfterClose == u"");
        CHECK(closed.ended);
        CHECK(closed.status == 0);
    }
}

TEST_CASE("a system call that fails stops the program with one sentence that names the real reason")
{
    for (const TCase &row : cases) {
        INFO(std::string(row.name));
        const TStop stop = RunChild(row.name);
        CHECK(stop.boxShown);
        CHECK(stop.sentence == Utf16(row.sentence));
        CHECK(stop.sentence.find(Utf16(SystemReason(StaleError))) == std::u16string::npos);
        CHECK(stop.ended);
        CHECK(stop.status == 1);
    }
}

int main(int argc, char *argv[])
{
    wchar_t name[256] = {};
    if (GetEnvironmentVariableW(CaseVariable, name, 256)) {
        for (const TCase &row : cases)
            if (Wide(FromUtf8(row.name)) == name)
                return RunCase(row, argc, argv);
        for (const TCloseCase &row : closeCases)
            if (Wide(FromUtf8(row.name)) == name)
                return RunClose(row, argc, argv);
        for (const TPasteCase &row : pasteCases)
            if (Wide(FromUtf8(row.name)) == name)
                return RunPaste(row, argc, argv);
        return 4;
    }
    doctest::Context context(argc, argv);
    return context.run();
}
