// SPDX-License-Identifier: MIT
// What only the Win32 implementation does: the names a screen reader reads through
// MSAA and the interfaces it is handed, the face each control really gets, the window
// opened on and moved to a screen of another DPI, its dialogs' minimise and icon, and
// what it falls back on where an older or a failing Windows gives less than Wine.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "Dpi.h"
#include "FormDriver.h"
#include "NativeControl.h"
#include "NativeDialog.h"
#include "NativeForm.h"
#include "SetFormat.h"
#include "StandIn.h"
#include "Unit4.h"
#include "Utf.h"
#include "Wide.h"
#include "WindowFixture.h"

#include <oleacc.h>
#include <servprov.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What a screen reader hears for a window: MSAA's name of its client area.
std::u16string AccessibleName(HWND window)
{
    IAccessible *accessible = nullptr;
    const HRESULT found = AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                                     reinterpret_cast<void **>(&accessible));
    if (FAILED(found) || !accessible)
        return u"(no accessible object: " + Utf16(std::to_wstring(unsigned(found))) + u")";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT result = accessible->get_accName(self, &name);
    std::u16string text = result == S_OK && name ? Utf16(std::wstring_view(name, SysStringLen(name)))
                                                 : u"";
    SysFreeString(name);
    accessible->Release();
    return text;
}

// The client area's MSAA role and description, as a screen reader asks for them.
struct TAccessibleFacts
{
    long Role = 0;
    std::u16string Description;
};

TAccessibleFacts AccessibleFacts(HWND window)
{
    TAccessibleFacts facts;
    IAccessible *accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void **>(&accessible)))
        || !accessible)
        return facts;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    if (accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4)
        facts.Role = role.lVal;
    BSTR description = nullptr;
    if (accessible->get_accDescription(self, &description) == S_OK && description)
        facts.Description = Utf16(std::wstring_view(description, SysStringLen(description)));
    SysFreeString(description);
    accessible->Release();
    return facts;
}

// The windows that a screen reader is told got the focus, in turn.
std::vector<HWND> focusEvents;

void CALLBACK FocusChanged(HWINEVENTHOOK, DWORD, HWND window, LONG, LONG, DWORD, DWORD)
{
    focusEvents.push_back(window);
}

using Window = WindowFixture;

// Every window of every control that draws a text, with the text it draws.
std::vector<std::pair<HWND, std::u16string>> TextWindows(const TForm1 &form)
{
    std::vector<std::pair<HWND, std::u16string>> windows;
    for (const auto &control : form.Native().Controls()) {
        switch (control->Design().Kind) {
        case TControlKind::Panel:
        case TControlKind::Edit:
        case TControlKind::Memo:
            break;
        case TControlKind::RadioGroup:
            windows.emplace_back(control->Caption(), WindowText(control->Caption()));
            for (int i = 0; i < int(control->Design().Items.size()); ++i)
                windows.emplace_back(control->Item(i), WindowText(control->Item(i)));
            break;
        case TControlKind::Label:
        case TControlKind::Button:
        case TControlKind::StaticText:
            windows.emplace_back(control->Window(), WindowText(control->Window()));
            break;
        }
    }
    return windows;
}

int CALLBACK FaceFound(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found)
{
    *reinterpret_cast<bool *>(found) = true;
    return 0;
}

bool FaceInstalled(const wchar_t *face)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    HDC dc = GetDC(nullptr);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, FaceFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

// A monitor of 150 % where the window opens, as Windows 8.1 and later give it.
HRESULT WINAPI MonitorAt144(HMONITOR, int, UINT *x, UINT *y)
{
    *x = *y = 144;
    return S_OK;
}

// A GetDpiForMonitor that says it succeeded and gives no DPI: the window keeps the
// system's, never a DPI of 0 or a made-up one.
HRESULT WINAPI MonitorAtZero(HMONITOR, int, UINT *x, UINT *y)
{
    *x = *y = 0;
    return S_OK;
}

// A GetDpiForMonitor that fails: the window keeps the system's DPI.
HRESULT WINAPI MonitorUnknown(HMONITOR, int, UINT *, UINT *)
{
    return E_INVALIDARG;
}

// What this program's window finds for GetDpiForMonitor; none, as on Windows before
// 8.1, where a case plays no monitor of its own.
TGetDpiForMonitor standIn = nullptr;

// The system's own functions, which the stand-ins below pass on the calls they do not
// fail to.
decltype(&SystemParametersInfoW) systemParametersInfo = nullptr;
decltype(&GetDeviceCaps) systemDeviceCaps = nullptr;

// A system DPI of 120 (125 %), which Windows before 8.1 gives every monitor.
int WINAPI DeviceCapsAt120(HDC dc, int index)
{
    if (index == LOGPIXELSX || index == LOGPIXELSY)
        return 120;
    return systemDeviceCaps(dc, index);
}

// Windows XP's size of the font structure: Vista added its last member.
constexpr UINT XpMetricsSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);

// Windows XP, which knows its own size of the structure only, and refuses Vista's.
BOOL WINAPI MetricsOfXp(UINT action, UINT size, void *value, UINT flags)
{
    if (action == SPI_GETNONCLIENTMETRICS
        && (size != XpMetricsSize
            || static_cast<NONCLIENTMETRICSW *>(value)->cbSize != XpMetricsSize)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return systemParametersInfo(action, size, value, flags);
}

// A monitor that cannot be asked for its work area.
BOOL WINAPI MonitorInfoRefused(HMONITOR, MONITORINFO *)
{
    SetLastError(ERROR_INVALID_MONITOR_HANDLE);
    return FALSE;
}

// The program's stop, which would wait for someone to read its box: here it says its
// sentence and ends the test program at once, which then fails by it.
int WINAPI StopSaid(HWND, const wchar_t *text, const wchar_t *, UINT)
{
    std::fputs(ToUtf8(Utf16(text)).c_str(), stderr);
    std::fputs("\n", stderr);
    std::fflush(stderr);
    return IDOK;
}

// The font and the place of the dialog's text, and the dialog's frame, read while it is open.
struct TDialogFace
{
    LOGFONTW Font{};
    RECT Frame{};
    RECT Text{};
    LONG LineHeight = 0;

    static TDialogFace Read()
    {
        TDialogFace face;
        HWND dialog = GetActiveWindow();
        HWND text = GetDlgItem(dialog, 100);
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0));
        GetObjectW(font, sizeof face.Font, &face.Font);
        GetWindowRect(dialog, &face.Frame);
        GetWindowRect(text, &face.Text);
        HDC dc = GetDC(text);
        HGDIOBJ previous = SelectObject(dc, font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(text, dc);
        face.LineHeight = metrics.tmHeight;
        return face;
    }
};

} // namespace

// Linked in place of the system's: this file's definition comes before the window
// library's, whose own then stays out of this program.
TGetDpiForMonitor SystemGetDpiForMonitor()
{
    return standIn;
}

namespace {

// Whether the common controls play Windows XP's, which have no LoadIconWithScaleDown.
bool iconsOfXp = false;

TLoadIconWithScaleDown SystemIconFunction()
{
    return reinterpret_cast<TLoadIconWithScaleDown>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"comctl32.dll"), "LoadIconWithScaleDown")));
}

// The width in pixels of the icon a dialog's icon control shows.
int IconPixels(HWND dialog)
{
    ICONINFO info{};
    HICON icon = reinterpret_cast<HICON>(SendDlgItemMessageW(dialog, 99, STM_GETICON, 0, 0));
    if (!icon || !GetIconInfo(icon, &info))
        return 0;
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    return mask.bmWidth;
}

} // namespace

namespace {

// The system's annotation service as a test sees it: each property set on a window,
// and each window cleared.
struct TAnnotation
{
    HWND Window;
    DWORD Object;
    DWORD Child;
    GUID Property;
    VARIANT Value;
};

class TRecordingServices final : public IAccPropServices
{
public:
    std::vector<TAnnotation> set;
    std::vector<std::pair<HWND, GUID>> cleared;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        *object = IsEqualIID(iid, __uuidof(IUnknown)) ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE SetPropValue(const BYTE *, DWORD, MSAAPROPID, VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetPropServer(const BYTE *, DWORD, const MSAAPROPID *, int, IAccPropServer *,
                                            AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ClearProps(const BYTE *, DWORD, const MSAAPROPID *, int) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetHwndProp(HWND window, DWORD object, DWORD child, MSAAPROPID property,
                                          VARIANT value) override
    {
        set.push_back({window, object, child, property, value});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetHwndPropStr(HWND, DWORD, DWORD, MSAAPROPID, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID *, int, IAccPropServer *,
                                                AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ClearHwndProps(HWND window, DWORD, DWORD, const MSAAPROPID *properties,
                                             int count) override
    {
        for (int i = 0; i < count; ++i)
            cleared.emplace_back(window, properties[i]);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE **, DWORD *) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DecomposeHwndIdentityString(const BYTE *, DWORD, HWND *, DWORD *, DWORD *) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID *, int, IAccPropServer *,
                                                 AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ClearHmenuProps(HMENU, DWORD, const MSAAPROPID *, int) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ComposeHmenuIdentityString(HMENU, DWORD, BYTE **, DWORD *) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DecomposeHmenuIdentityString(const BYTE *, DWORD, HMENU *, DWORD *) override
    {
        return E_NOTIMPL;
    }
};

// The service the window finds: none, as on Windows XP without Active Accessibility
// 2.0, where a case plays no service of its own.
TRecordingServices *annotations = nullptr;

// UI Automation's LiveSetting, whose value 1 is Polite.
constexpr GUID LiveSettingProperty{0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};

} // namespace

IAccPropServices *SystemAccPropServices()
{
    if (annotations)
        annotations->AddRef();
    return annotations;
}

// As above, for the icon drawn at the dialog's size.
TLoadIconWithScaleDown SystemLoadIconWithScaleDown()
{
    return iconsOfXp ? nullptr : SystemIconFunction();
}

TEST_CASE_FIXTURE(Window, "every control asks for the outline face and gets one that holds its whole text")
{
    // The design names "MS Sans Serif", a bitmap face on Windows: its outline twin is
    // asked for. Where that is not installed (Wine ships none), the face that stands
    // in must still be an outline face with every letter of the text.
    const bool twinInstalled = FaceInstalled(L"Microsoft Sans Serif");
    if (!twinInstalled)
        MESSAGE("\"Microsoft Sans Serif\" is not installed here: the system's substitute stands in");
    for (const auto &[window, text] : TextWindows(form)) {
        CAPTURE(text);
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
        REQUIRE(font);
        LOGFONTW asked{};
        GetObjectW(font, sizeof asked, &asked);
        CHECK(std::wstring(asked.lfFaceName) == L"Microsoft Sans Serif");
        HDC dc = GetDC(window);
        HGDIOBJ previous = SelectObject(dc, font);
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        const std::wstring wide = Wide(text);
        std::vector<WORD> glyphs(wide.size());
        const DWORD mapped = GetGlyphIndicesW(dc, wide.c_str(), int(wide.size()), glyphs.data(),
                                              GGI_MARK_NONEXISTING_GLYPHS);
        SelectObject(dc, previous);
        ReleaseDC(window, dc);
        CAPTURE(Utf16(face));
        if (twinInstalled)
            CHECK(std::wstring(face) == L"Microsoft Sans Serif");
        CHECK((metrics.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) != 0);
        CHECK(mapped == wide.size());
        CHECK(std::count(glyphs.begin(), glyphs.end(), WORD(0xFFFF)) == 0);
    }
}

TEST_CASE_FIXTURE(Window, "every window's text is the design's, to the letter")
{
    // What reads a window's text (a screen reader, a test, a user's tool) reads the
    // design's caption, with nothing added to make room in a frame line.
    for (const auto &control : form.Native().Controls()) {
        const TControlDesign &design = control->Design();
        CAPTURE(std::string(design.Name));
        switch (design.Kind) {
        case TControlKind::Panel:
        case TControlKind::Edit:
        case TControlKind::Memo:
        case TControlKind::StaticText:
            break;
        case TControlKind::RadioGroup:
            CHECK(WindowText(control->Caption()) == design.Text);
            for (int i = 0; i < int(design.Items.size()); ++i)
                CHECK(WindowText(control->Item(i)) == design.Items[i]);
            break;
        case TControlKind::Label:
        case TControlKind::Button:
            CHECK(WindowText(control->Window()) == design.Text);
            break;
        }
    }
}

TEST_CASE_FIXTURE(Window, "screen readers hear the edits and the memo by their spoken names")
{
    driver.ClickItem(form.RadioGroup1, 1);
    const std::pair<const TControl &, std::u16string> spoken[]{
        {form.Edit1, u"Размерность 1 множества"},
        {form.Edit3, u"Размерность 2 множества"},
        {form.Edit4, u"Следующий элемент 1 множества"},
        {form.Edit6, u"Следующий элемент 2 множества"},
        {form.Memo1, u"Результат"},
    };
    for (const auto &[control, name] : spoken) {
        CAPTURE(name);
        CHECK(AccessibleName(control.Native().Window()) == name);
    }
}

TEST_CASE_FIXTURE(Window, "every other control is heard by its visible text")
{
    driver.ClickItem(form.RadioGroup1, 1);
    for (const TControl *control : std::initializer_list<const TControl *>{
             &form.Button1, &form.Button2, &form.Button3, &form.Button4, &form.Button5,
             &form.Button6, &form.Label1, &form.Label2, &form.Label3, &form.Label4,
             &form.RadioGroup1}) {
        const std::u16string text = driver.Text(*control);
        CAPTURE(text);
        CHECK(AccessibleName(control->Native().Window()) == text);
    }
    for (int i = 0; i < 2; ++i) {
        HWND item = form.RadioGroup1.Native().Item(i);
        CHECK(AccessibleName(item) == WindowText(item));
    }
    form.Edit1.SetText(u"2");
    form.Edit3.SetText(u"0");
    driver.Click(form.Button4);
    driver.Click(form.Button5);
    driver.Type(form.Edit4, u"42");
    driver.Press(TKey::Enter);
    CHECK(AccessibleName(form.StaticText1.Native().Window()) == u"42");
}

TEST_CASE_FIXTURE(Window, "moved to a screen of 144 dots per inch, the window lays itself out again")
{
    // The panel shown and both echoes as long as a number gets, before the move.
    driver.ClickItem(form.RadioGroup1, 1);
    form.Edit1.SetText(u"1");
    form.Edit3.SetText(u"1");
    driver.Click(form.Button4);
    driver.Click(form.Button5);
    driver.Type(form.Edit4, u"-2147483648");
    driver.Press(TKey::Enter);
    driver.Click(form.Button6);
    driver.Type(form.Edit6, u"-2147483648");
    driver.Press(TKey::Enter);
    REQUIRE(driver.Text(form.StaticText1) == u"-2147483648");
    REQUIRE(driver.Text(form.StaticText2) == u"-2147483648");
    const TControl *const texts[]{&form.Button1, &form.Button2, &form.Button3, &form.Button4,
                                  &form.Button5, &form.Button6, &form.Label1, &form.Label2,
                                  &form.Label3, &form.Label4, &form.RadioGroup1,
                                  &form.StaticText1, &form.StaticText2};
    HWND window = form.Native().Window();
    RECT before;
    GetWindowRect(window, &before);
    auto at = [](int pixels, int dpi) { return MulDiv(pixels, dpi, 96); };
    auto movedTo = [&](int dpi, RECT suggested) {
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        RECT frame;
        GetWindowRect(window, &frame);
        CHECK(frame.left == suggested.left);
        CHECK(frame.top == suggested.top);
        CHECK(frame.right == suggested.right);
        CHECK(frame.bottom == suggested.bottom);

        HWND button = form.Button3.Native().Window();
        RECT place;
        GetWindowRect(button, &place);
        MapWindowPoints(HWND_DESKTOP, GetParent(button), reinterpret_cast<POINT *>(&place), 2);
        CHECK(place.left == at(140, dpi));
        CHECK(place.top == at(304, dpi));
        CHECK(place.right - place.left == at(75, dpi));
        CHECK(place.bottom - place.top == at(25, dpi));
        CHECK(driver.PlaceInParent(form.Button3) == TRect{140, 304, 75, 25});

        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        CHECK(font.lfHeight == at(-11, dpi));
        CHECK(font.lfWeight == FW_BOLD);
        for (const TControl *control : texts)
            for (const TTextPlace &place : driver.Places(*control)) {
                CAPTURE(dpi);
                CAPTURE(place.Text);
                CHECK(place.Whole());
            }
    };
    movedTo(144, RECT{at(85, 144), at(95, 144), at(85 + 615, 144), at(95 + 381, 144)});
    movedTo(96, before);
}

TEST_CASE("opened on a monitor of its own DPI, the window and its dialogs take it from the start")
{
    struct Row
    {
        const char *name;
        TGetDpiForMonitor getDpiForMonitor;
        int dpi;
        bool systemAt120; // the system's DPI a stand-in's, else Wine's
    };
    const int wine = SystemDpi();
    for (const Row &row :
         {Row{"a monitor of 150 %", MonitorAt144, 144, false},
          Row{"GetDpiForMonitor fails: the system's DPI", MonitorUnknown, wine, false},
          Row{"no GetDpiForMonitor, as before Windows 8.1: the system's DPI of 120", nullptr, 120,
              true},
          Row{"GetDpiForMonitor gives 0: the system's DPI of 120", MonitorAtZero, 120, true}}) {
        INFO(std::string(row.name));
        struct Restore
        {
            ~Restore()
            {
                standIn = nullptr;
                UseDpi(SystemDpi());
            }
        } restore;
        std::optional<TStandIn> deviceCaps;
        if (row.systemAt120) {
            deviceCaps.emplace("GDI32.dll", "GetDeviceCaps",
                               reinterpret_cast<const void *>(&DeviceCapsAt120));
            REQUIRE(*deviceCaps);
            systemDeviceCaps = deviceCaps->System<decltype(systemDeviceCaps)>();
        }
        const int system = SystemDpi();
        REQUIRE(system == (row.systemAt120 ? 120 : wine));
        standIn = row.getDpiForMonitor;
        ResetProgramState();
        TForm1 form;
        TFormDriver driver{form};
        auto at = [&](int pixels) { return MulDiv(pixels, row.dpi, 96); };

        HWND button = form.Button3.Native().Window();
        RECT place;
        GetWindowRect(button, &place);
        MapWindowPoints(HWND_DESKTOP, GetParent(button), reinterpret_cast<POINT *>(&place), 2);
        CHECK(place.left == at(140));
        CHECK(place.right - place.left == at(75));
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        CHECK(font.lfHeight == at(-11));
        for (const TControl *control : {static_cast<const TControl *>(&form.Button3),
                                        static_cast<const TControl *>(&form.Label1),
                                        static_cast<const TControl *>(&form.RadioGroup1)})
            for (const TTextPlace &text : driver.Places(*control)) {
                CAPTURE(text.Text);
                CHECK(text.Whole());
            }

        // The error box for a size that is no number: its text's font, its icon and its
        // button at that DPI.
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        REQUIRE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
        LONG textHeight = 0;
        int iconWidth = 0;
        int iconPixels = 0;
        driver.ClickItem(form.RadioGroup1, 1);
        form.Edit1.SetText(u"x");
        form.Edit3.SetText(u"1");
        const std::vector<TDialog> dialogs = driver.Dialogs([&] { driver.Click(form.Button4); }, [&] {
            HWND dialog = GetActiveWindow();
            LOGFONTW shown{};
            GetObjectW(reinterpret_cast<HFONT>(SendDlgItemMessageW(dialog, 100, WM_GETFONT, 0, 0)),
                       sizeof shown, &shown);
            textHeight = shown.lfHeight;
            RECT icon{};
            GetWindowRect(GetDlgItem(dialog, 99), &icon);
            iconWidth = icon.right - icon.left;
            iconPixels = IconPixels(dialog);
        });
        REQUIRE(dialogs.size() == 1);
        CHECK(dialogs[0].StopIcon);
        CHECK(textHeight == MulDiv(metrics.lfMessageFont.lfHeight, row.dpi, system));
        CHECK(iconWidth == MulDiv(GetSystemMetrics(SM_CXICON), row.dpi, system));
        // Drawn at that size, not the system's size stretched.
        CHECK(iconPixels == iconWidth);
        for (const TTextPlace &text : dialogs[0].Places) {
            CAPTURE(text.Text);
            CHECK(text.Whole());
        }
    }
}

TEST_CASE("the notice is a polite live region from its first announcement until its window goes")
{
    TRecordingServices services;
    annotations = &services;
    struct Restore
    {
        ~Restore() { annotations = nullptr; }
    } restore;
    HWND notice = nullptr;
    {
        ResetProgramState();
        TForm1 form;
        TFormDriver driver{form};
        CHECK(services.set.empty());
        driver.ClickItem(form.RadioGroup1, 0);
        driver.Click(form.Button1);
        const std::u16string said = driver.LastAnnouncement();
        REQUIRE_FALSE(said.empty());
        driver.Click(form.Button3);
        REQUIRE(services.set.size() == 1);
        const TAnnotation &mark = services.set[0];
        notice = mark.Window;
        CHECK(GetParent(notice) == form.Native().Window());
        CHECK(WindowText(notice) == driver.LastAnnouncement());
        CHECK(mark.Object == DWORD(OBJID_CLIENT));
        CHECK(mark.Child == DWORD(CHILDID_SELF));
        CHECK(IsEqualGUID(mark.Property, LiveSettingProperty));
        CHECK(mark.Value.vt == VT_I4);
        CHECK(mark.Value.lVal == 1);
        CHECK(services.cleared.empty());
    }
    REQUIRE(services.cleared.size() == 1);
    CHECK(services.cleared[0].first == notice);
    CHECK(IsEqualGUID(services.cleared[0].second, LiveSettingProperty));
}

TEST_CASE_FIXTURE(Window, "without the annotation service, as on Windows XP, the report is still announced")
{
    REQUIRE(annotations == nullptr);
    driver.ClickItem(form.RadioGroup1, 0);
    driver.Click(form.Button1);
    CHECK_FALSE(driver.LastAnnouncement().empty());
}

TEST_CASE_FIXTURE(Window, "a screen reader hears the panels as groups of controls")
{
    driver.ClickItem(form.RadioGroup1, 1);
    for (const TPanel *panel : {&form.Panel1, &form.Panel2})
        CHECK(AccessibleFacts(panel->Native().Window()).Role == ROLE_SYSTEM_GROUPING);
}

TEST_CASE_FIXTURE(Window, "each dialog tells a screen reader its kind, and the focus is told again once it closes")
{
    const struct
    {
        const char *what;
        std::u16string_view size;
        std::u16string_view kind;
    } rows[]{
        {"the information dialog, for a missing size", u"", u"Информация"},
        {"the error box, for a size that is no number", u"x", u"Ошибка"},
    };
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, FocusChanged,
                                               GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    REQUIRE(hook);
    driver.ClickItem(form.RadioGroup1, 1);
    for (const auto &row : rows) {
        INFO(row.what);
        form.Edit1.SetText(row.size);
        form.Edit3.SetText(u"1");
        TAccessibleFacts facts;
        focusEvents.clear();
        const std::vector<TDialog> dialogs = driver.Dialogs([this] { driver.Click(form.Button4); },
                                                            [&] { facts = AccessibleFacts(GetActiveWindow()); });
        REQUIRE(dialogs.size() == 1);
        CHECK(facts.Role == ROLE_SYSTEM_DIALOG);
        CHECK(facts.Description == row.kind);
        CHECK(driver.WaitFor([this] {
            return !focusEvents.empty() && focusEvents.back() == form.Button4.Native().Window();
        }));
    }
    UnhookWinEvent(hook);
}

TEST_CASE("on Windows XP, which refuses Vista's size of the font structure, the dialogs take the "
          "message font at XP's")
{
    TStandIn metricsOfXp("USER32.dll", "SystemParametersInfoW",
                         reinterpret_cast<const void *>(&MetricsOfXp));
    REQUIRE(metricsOfXp);
    systemParametersInfo = metricsOfXp.System<decltype(systemParametersInfo)>();
    NONCLIENTMETRICSW vista{};
    vista.cbSize = sizeof vista;
    REQUIRE_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, vista.cbSize, &vista, 0));
    NONCLIENTMETRICSW xp{};
    xp.cbSize = XpMetricsSize;
    REQUIRE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, xp.cbSize, &xp, 0));

    ResetProgramState();
    TForm1 form;
    TFormDriver driver{form};
    driver.ClickItem(form.RadioGroup1, 1);
    TDialogFace face;
    const std::vector<TDialog> dialogs
        = driver.Dialogs([&] { driver.Click(form.Button4); }, [&] { face = TDialogFace::Read(); });
    REQUIRE(dialogs.size() == 1);
    CHECK(dialogs[0].Text == u"Введите размерность множеств");
    CHECK(std::wstring(face.Font.lfFaceName) == xp.lfMessageFont.lfFaceName);
    CHECK(face.Font.lfHeight == MulDiv(xp.lfMessageFont.lfHeight, ScreenDpi(), SystemDpi()));
    CHECK(face.Font.lfWeight == xp.lfMessageFont.lfWeight);
    for (const TTextPlace &text : dialogs[0].Places) {
        CAPTURE(text.Text);
        CHECK(text.Whole());
    }
}

TEST_CASE_FIXTURE(Window, "the error icon is drawn at the dialog's size, from Windows XP's too")
{
    const bool scaledIcons = SystemIconFunction() != nullptr;
    REQUIRE(scaledIcons);
    driver.ClickItem(form.RadioGroup1, 1);
    form.Edit1.SetText(u"x");
    form.Edit3.SetText(u"1");
    const int size = MulDiv(GetSystemMetrics(SM_CXICON), ScreenDpi(), SystemDpi());
    for (const bool xp : {false, true}) {
        CAPTURE(xp);
        iconsOfXp = xp;
        int pixels = 0;
        const std::vector<TDialog> dialogs = driver.Dialogs([this] { driver.Click(form.Button4); },
                                                            [&] { pixels = IconPixels(GetActiveWindow()); });
        iconsOfXp = false;
        REQUIRE(dialogs.size() == 1);
        CHECK(dialogs[0].StopIcon);
        CHECK(pixels == size);
    }
}

TEST_CASE_FIXTURE(Window,
                  "where its monitor cannot be asked, a dialog stands in the middle of the primary "
                  "work area, its text on one line")
{
    RECT work{};
    REQUIRE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    TStandIn refused("USER32.dll", "GetMonitorInfoW",
                     reinterpret_cast<const void *>(&MonitorInfoRefused));
    REQUIRE(refused);
    driver.ClickItem(form.RadioGroup1, 1);
    TDialogFace face;
    const std::vector<TDialog> dialogs = driver.Dialogs([this] { driver.Click(form.Button4); },
                                                        [&] { face = TDialogFace::Read(); });
    REQUIRE(dialogs.size() == 1);
    CHECK(dialogs[0].Text == u"Введите размерность множеств");
    CHECK(face.Frame.left >= work.left);
    CHECK(face.Frame.top >= work.top);
    CHECK(face.Frame.right <= work.right);
    CHECK(face.Frame.bottom <= work.bottom);
    CHECK(std::abs((face.Frame.left + face.Frame.right) - (work.left + work.right)) <= 1);
    CHECK(std::abs((face.Frame.top + face.Frame.bottom) - (work.top + work.bottom)) <= 1);
    CHECK(face.Text.bottom - face.Text.top == face.LineHeight);
}

TEST_CASE_FIXTURE(
    Window,
    "the named edits and the memo hand on every interface of the system's accessible object")
{
    struct Row
    {
        const char *name;
        IID iid;
    };
    // MinGW's headers give IAccIdentity no __uuidof.
    constexpr IID accIdentity{
        0x7852b78d, 0x1cfd, 0x41c1, {0xa6, 0x15, 0x9c, 0x0c, 0x85, 0x96, 0x0b, 0x5f}};
    const Row interfaces[]{
        {"IEnumVARIANT, its children", __uuidof(IEnumVARIANT)},
        {"IOleWindow, its window", __uuidof(IOleWindow)},
        {"IServiceProvider, UI Automation's bridge", __uuidof(IServiceProvider)},
        {"IAccIdentity, which only the system's object speaks for", accIdentity},
    };
    for (const TControl *control :
         {static_cast<const TControl *>(&form.Edit1), static_cast<const TControl *>(&form.Memo1)}) {
        HWND window = control->Native().Window();
        const std::u16string spoken = AccessibleName(window);
        CAPTURE(spoken);
        IAccessible *named = nullptr;
        REQUIRE(
            SUCCEEDED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                                 reinterpret_cast<void **>(&named))));
        IAccessible *standard = nullptr;
        REQUIRE(SUCCEEDED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                    reinterpret_cast<void **>(&standard))));
        IUnknown *identity = nullptr;
        REQUIRE(SUCCEEDED(
            named->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void **>(&identity))));
        for (const Row &row : interfaces) {
            INFO(std::string(row.name));
            IUnknown *fromStandard = nullptr;
            const bool standardHas = SUCCEEDED(
                standard->QueryInterface(row.iid, reinterpret_cast<void **>(&fromStandard)));
            if (fromStandard)
                fromStandard->Release();
            IUnknown *handed = nullptr;
            const bool namedHas
                = SUCCEEDED(named->QueryInterface(row.iid, reinterpret_cast<void **>(&handed)));
            if (!standardHas)
                MESSAGE("the system's accessible object has no " << std::string(row.name)
                                                                 << " here: none to hand on");
            CHECK(namedHas == standardHas);
            if (!handed)
                continue;
            if (!IsEqualIID(row.iid, accIdentity)) {
                // Its own: whatever is asked of it comes back to the named object.
                IUnknown *handedIdentity = nullptr;
                CHECK(SUCCEEDED(handed->QueryInterface(
                    __uuidof(IUnknown), reinterpret_cast<void **>(&handedIdentity))));
                CHECK(handedIdentity == identity);
                if (handedIdentity)
                    handedIdentity->Release();
                IAccessible *back = nullptr;
                REQUIRE(SUCCEEDED(handed->QueryInterface(__uuidof(IAccessible),
                                                         reinterpret_cast<void **>(&back))));
                VARIANT self{};
                self.vt = VT_I4;
                self.lVal = CHILDID_SELF;
                BSTR name = nullptr;
                CHECK(back->get_accName(self, &name) == S_OK);
                CHECK((name ? Utf16(std::wstring_view(name, SysStringLen(name))) : u"") == spoken);
                SysFreeString(name);
                back->Release();
            }
            if (IsEqualIID(row.iid, __uuidof(IOleWindow))) {
                HWND shown = nullptr;
                CHECK(static_cast<IOleWindow *>(static_cast<void *>(handed))->GetWindow(&shown)
                      == S_OK);
                CHECK(shown == window);
            }
            handed->Release();
        }
        identity->Release();
        standard->Release();
        named->Release();
    }
}

TEST_CASE_FIXTURE(Window, "the error box shows the whole entry, whatever it holds")
{
    // What the system's static control draws, as it draws it: wrapped at its width,
    // tabs expanded, its lines broken where the text breaks them.
    const auto drawn = [](HWND text) {
        const std::wstring shown = Wide(WindowText(text));
        RECT client{};
        GetClientRect(text, &client);
        HDC dc = GetDC(text);
        HGDIOBJ previous
            = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
        RECT laidOut{0, 0, client.right, 0};
        DrawTextW(dc, shown.c_str(), int(shown.size()), &laidOut,
                  DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        SelectObject(dc, previous);
        ReleaseDC(text, dc);
        return std::pair{laidOut, client};
    };
    std::u16string controls;
    for (char16_t c = 1; c < 32; ++c)
        controls += c;
    std::u16string longest;
    while (longest.size() < 32767)
        longest += u"Ж\t";
    longest.resize(32767);
    const struct
    {
        const char *what;
        std::u16string entry;
    } rows[]{
        {"ten tabs between two digits", u"5\t\t\t\t\t\t\t\t\t\t7"},
        {"every control character", u"1" + controls + u"2"},
        {"the longest entry, of letters and tabs", longest},
    };
    form.Edit1.SetText(u"3");
    form.Edit3.SetText(u"3");
    driver.ClickItem(form.RadioGroup1, 1);
    driver.Click(form.Button4);
    driver.Click(form.Button5);
    for (const auto &row : rows) {
        INFO(std::string(row.what));
        form.Edit4.SetText(row.entry);
        const std::u16string held = driver.Text(form.Edit4);
        RECT laidOut{};
        RECT room{};
        std::u16string shown;
        const std::vector<TDialog> dialogs = driver.Dialogs(
            [&] {
                form.Edit4.SetFocus();
                driver.Press(TKey::Enter);
            },
            [&] {
                HWND text = GetDlgItem(GetActiveWindow(), 100);
                shown = WindowText(text);
                std::tie(laidOut, room) = drawn(text);
            });
        REQUIRE(dialogs.size() == 1);
        CHECK(dialogs[0].StopIcon);
        // Whole, or, where a run without a space is wider than the box lets a line
        // be, cut in the middle with an ellipsis, both its ends kept.
        CAPTURE(shown);
        if (shown.find(u'…') == std::u16string::npos)
            CHECK(shown == u"'" + held + u"' is not a valid integer value.");
        CHECK(shown.starts_with(u"'" + held.substr(0, 1)));
        CHECK(shown.ends_with(held.substr(held.size() - 1) + u"' is not a valid integer value."));
        CAPTURE(laidOut.right);
        CAPTURE(laidOut.bottom);
        CAPTURE(room.right);
        CAPTURE(room.bottom);
        CHECK(laidOut.right <= room.right);
        CHECK(laidOut.bottom <= room.bottom);
    }
}

TEST_CASE_FIXTURE(Window, "the memo takes a line as long as it allows, and refuses a key past it")
{
    HWND memo = form.Memo1.Native().Window();
    const std::u16string line(TNativeControl::MemoLineLimit, u'7');
    driver.Paste(form.Memo1, line, TPasteBy::CtrlV);
    REQUIRE(WindowText(memo) == line);
    // Keys as the edit gets them, at the end of the text (End would go to the end
    // of the wrapped line the caret stands on).
    const auto typed = [memo](wchar_t key) {
        const int end = GetWindowTextLengthW(memo);
        SendMessageW(memo, EM_SETSEL, end, end);
        SendMessageW(memo, WM_CHAR, key, 1);
    };
    typed(L'8');
    CHECK(WindowText(memo) == line);
    typed(L'\r');
    typed(L'8');
    CHECK(WindowText(memo) == line + u"\r\n8");
}

TEST_CASE_FIXTURE(Window, "a dialog cannot be minimised: it comes straight back")
{
    driver.ClickItem(form.RadioGroup1, 1);
    bool minimiseBox = true;
    bool iconicAfterCommand = true;
    bool iconicAfterShow = true;
    bool visible = false;
    const std::vector<TDialog> dialogs = driver.Dialogs([this] { driver.Click(form.Button4); },
                                                        [&] {
        HWND dialog = GetActiveWindow();
        minimiseBox = (GetWindowLongPtrW(dialog, GWL_STYLE) & WS_MINIMIZEBOX) != 0;
        // The window menu's command, and a window manager's minimise, which
        // arrives as a change of size.
        SendMessageW(dialog, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        iconicAfterCommand = IsIconic(dialog) != FALSE;
        ShowWindow(dialog, SW_MINIMIZE);
        driver.WaitFor([dialog] { return !IsIconic(dialog); });
        iconicAfterShow = IsIconic(dialog) != FALSE;
        visible = IsWindowVisible(dialog) != FALSE;
    });
    REQUIRE(dialogs.size() == 1);
    CHECK_FALSE(minimiseBox);
    CHECK_FALSE(iconicAfterCommand);
    CHECK_FALSE(iconicAfterShow);
    CHECK(visible);
    CHECK(driver.WaitFor([this] { return driver.Active(); }));
}

TEST_CASE_FIXTURE(Window, "a dialog's caption carries the program's icon, small and big")
{
    driver.ClickItem(form.RadioGroup1, 1);
    HICON small = nullptr;
    HICON big = nullptr;
    const std::vector<TDialog> dialogs = driver.Dialogs([this] { driver.Click(form.Button4); }, [&] {
        HWND dialog = GetActiveWindow();
        small = reinterpret_cast<HICON>(SendMessageW(dialog, WM_GETICON, ICON_SMALL, 0));
        big = reinterpret_cast<HICON>(SendMessageW(dialog, WM_GETICON, ICON_BIG, 0));
    });
    REQUIRE(dialogs.size() == 1);
    // The program's own, as the shared handles of its resource at the system's sizes.
    const auto programIcon = [](int metric) {
        const int size = GetSystemMetrics(metric);
        return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size,
                                             size, LR_SHARED));
    };
    REQUIRE(programIcon(SM_CXICON) != nullptr);
    CHECK(small == programIcon(SM_CXSMICON));
    CHECK(big == programIcon(SM_CXICON));
}

namespace {

// Each Enter key-down the window's thread takes from its queue: whether it came from
// the keypad, which Windows marks as an extended key.
std::vector<bool> enterDowns;

LRESULT CALLBACK SeeEnterDown(int code, WPARAM removed, LPARAM message)
{
    const MSG *taken = reinterpret_cast<const MSG *>(message);
    if (code == HC_ACTION && removed == PM_REMOVE && taken->message == WM_KEYDOWN && taken->wParam == VK_RETURN)
        enterDowns.push_back((HIWORD(taken->lParam) & KF_EXTENDED) != 0);
    return CallNextHookEx(nullptr, code, removed, message);
}

} // namespace

// The behaviour cases press Enter on the main keyboard and on the keypad alike: each
// must reach the window as that key, or the keypad's goes untried.
TEST_CASE_FIXTURE(Window, "the driver presses each Enter on its own key")
{
    driver.ClickItem(form.RadioGroup1, 1);
    form.Edit1.SetFocus();
    enterDowns.clear();
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, SeeEnterDown, nullptr, GetCurrentThreadId());
    REQUIRE(hook);
    driver.Press(TKey::Enter);
    driver.Press(TKey::KeypadEnter);
    driver.Press(TKey::CtrlKeypadEnter);
    driver.WaitFor([] { return enterDowns.size() >= 3; });
    UnhookWindowsHookEx(hook);
    CHECK(enterDowns == std::vector<bool>{false, true, true});
}

int main(int argc, char *argv[])
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const TStandIn stopSaid("USER32.dll", "MessageBoxW", reinterpret_cast<const void *>(&StopSaid));
    int status = 0;
    {
        TApplication application(argc, argv);
        // A dialog the case did not wait for fails the case that opened it, by its name.
        TFormDriver::TellUnexpectedDialogs([](const TDialog &dialog) {
            FAIL_CHECK("a dialog opened that the case did not wait for: "
                       << doctest::toString(dialog.Caption) << ", " << doctest::toString(dialog.Text));
        });
        doctest::Context context(argc, argv);
        status = context.run();
    }
    CoUninitialize();
    return status;
}
