// SPDX-License-Identifier: MIT
// What only the Win32 implementation does: the names a screen reader reads through
// MSAA, the window moved to a screen of another DPI, and its dialogs' minimise.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "FormDriver.h"
#include "NativeForm.h"
#include "ProgramState.h"
#include "SetFormat.h"
#include "Unit4.h"
#include "Wide.h"

#include <oleacc.h>

#include <string>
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

struct FreshState
{
    FreshState() { ResetProgramState(); }
};

struct Window : FreshState
{
    TForm1 form;
    TFormDriver driver{form};
};

} // namespace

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
        CHECK(AccessibleName(control.Native().Handle()) == name);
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
        CHECK(AccessibleName(control->Native().Handle()) == text);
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
    CHECK(AccessibleName(form.StaticText1.Native().Handle()) == u"42");
}

TEST_CASE_FIXTURE(Window, "moved to a screen of 144 dots per inch, the window lays itself out again")
{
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

        HWND button = form.Button3.Native().Handle();
        RECT place;
        GetWindowRect(button, &place);
        MapWindowPoints(HWND_DESKTOP, GetParent(button), reinterpret_cast<POINT *>(&place), 2);
        CHECK(place.left == at(140, dpi));
        CHECK(place.top == at(304, dpi));
        CHECK(place.right - place.left == at(75, dpi));
        CHECK(place.bottom - place.top == at(25, dpi));
        CHECK(driver.Geometry(form.Button3) == TRect{140, 304, 75, 25});

        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        CHECK(font.lfHeight == at(-11, dpi));
        CHECK(font.lfWeight == FW_BOLD);
        for (const TTextPlace &place : driver.Places(form.Button3))
            CHECK(place.Whole());
    };
    movedTo(144, RECT{at(85, 144), at(95, 144), at(85 + 615, 144), at(95 + 381, 144)});
    movedTo(96, before);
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

int main(int argc, char *argv[])
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int status = 0;
    {
        TApplication application(argc, argv);
        doctest::Context context(argc, argv);
        status = context.run();
    }
    CoUninitialize();
    return status;
}
