// SPDX-License-Identifier: MIT
// The window library's API on the page: each body forwards to the window or the
// control of the page that it stands for.
#include "NativeForm.h"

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
    Native().Clear();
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
    edit.Native().OnKeyPress(std::move(handler));
}
