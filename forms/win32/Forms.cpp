// SPDX-License-Identifier: MIT
// The window library's API on the Win32 API.
#include "Forms.h"

#include "EventLoop.h"
#include "NativeForm.h"
#include "Shell.h"
#include "Wide.h"

#include <commctrl.h>
#include <string>

TControl::TControl(TForm &form, const char *name, TControlKind kind)
    : native(&form.Native().Find(name, kind))
{
}

void TControl::Show()
{
    native->Show();
}

void TControl::Hide()
{
    native->Hide();
}

void TControl::SetFocus()
{
    native->SetFocus();
}

int TRadioGroup::ItemIndex() const
{
    return Native().ItemIndex();
}

void TMemo::Clear()
{
    Native().SetText({});
}

void TMemo::Append(std::u16string_view line)
{
    Native().Append(line);
}

std::u16string TEdit::Text() const
{
    return Native().Text();
}

void TEdit::SetText(std::u16string_view text)
{
    Native().SetText(text);
}

std::u16string TStaticText::Text() const
{
    return Native().Text();
}

void TStaticText::SetText(std::u16string_view text)
{
    Native().SetText(text);
}

TForm::TForm(const TFormDesign &design)
    : native(std::make_unique<TNativeForm>(design))
{
}

TForm::~TForm() = default;

void TForm::Show()
{
    native->Show();
}

void TForm::Close()
{
    native->Close();
}

void TForm::OnActivate(std::function<void()> handler)
{
    native->OnActivate = std::move(handler);
}

void TForm::OnClick(TButton &button, std::function<void()> handler)
{
    button.Native().OnClick = std::move(handler);
}

void TForm::OnClick(TRadioGroup &radioGroup, std::function<void()> handler)
{
    radioGroup.Native().OnClick = std::move(handler);
}

void TForm::OnKeyPress(TEdit &edit, std::function<void(char16_t &Key)> handler)
{
    edit.Native().OnKeyPress = std::move(handler);
}

TApplication::TApplication(int &, char **)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

TApplication::~TApplication() = default;

int TApplication::Run(TForm &mainForm)
{
    mainForm.Show();
    return RunEventLoop();
}

std::u16string TApplication::Title()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return TitleFromFileName(Utf16(path));
}
