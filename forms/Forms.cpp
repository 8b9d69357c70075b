// SPDX-License-Identifier: MIT
// The window library's API, written once over the port the build picked: each body
// hands the call to the port's form, control or dialog, or to the shared rules.
// What a handler leaves (the memo's lines, then what a screen reader is told of
// them) is settled below, in the form's base (TNativeFormBase::Settle).
#include "Forms.h"

#include "NativeControl.h"
#include "NativeDialog.h"
#include "NativeForm.h"
#include "NativeFormBase.h"
#include "Port.h"
#include "Shell.h"

#include <concepts>
#include <string>
#include <utility>
#include <vector>

// The members every port's classes have, whatever else its toolkit needs of them.
template<class T>
concept NativeControlContract = std::derived_from<T, TNativeControlBase>
    && requires(T control, const T constant, std::u16string_view text,
                std::vector<std::u16string> lines) {
           control.Show();
           control.Hide();
           control.SetFocus();
           { constant.Text() } -> std::same_as<std::u16string>; // an edit's or a static text's
           control.SetText(text);
           control.AppendLines(lines); // a memo's, at its end, in one piece
           control.EmptyMemo();
           { constant.ItemIndex() } -> std::same_as<int>; // a radio group's, -1 for none
       };
static_assert(NativeControlContract<TNativeControl>);

template<class T>
concept NativeFormContract = std::derived_from<T, TNativeFormBase> && std::constructible_from<T, const TFormDesign &>
    && requires(T form) {
           form.Show();
           form.Close(); // the main form's close ends the event loop
       };
static_assert(NativeFormContract<TNativeForm>);

template<class T>
concept NativeDialogContract = std::constructible_from<T, TDialogKind>
    && requires(T dialog, const T constant, std::u16string_view text) {
           { constant.Room() } -> std::same_as<int>; // the widest run it shows whole
           { constant.TextWidth(text) } -> std::same_as<int>; // in the font it shows its text in
           dialog.ExecCentred(text, text); // caption, text
       };
static_assert(NativeDialogContract<TNativeDialog>);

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
    // An echo that grows says what it gained: the element just taken.
    const std::u16string before = Native().Text();
    Native().SetText(text);
    TNativeFormBase::Tell(text.starts_with(before) ? text.substr(before.size()) : text);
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
    native->OnActivate(std::move(handler));
}

void TForm::OnClick(TButton &button, std::function<void()> handler)
{
    button.Native().OnClick(std::move(handler));
}

void TForm::OnClick(TRadioGroup &radioGroup, std::function<void()> handler)
{
    radioGroup.Native().OnClick(std::move(handler));
}

void TForm::OnKeyPress(TEdit &edit, std::function<void(char16_t &Key)> handler)
{
    edit.Native().OnKeyPress(std::move(handler));
}

void ShowMessage(std::u16string_view text)
{
    TNativeFormBase::Settle();
    TNativeDialog dialog(TDialogKind::Information);
    dialog.ExecCentred(TApplication::Title(), text);
}

void ShowErrorBox(std::u16string_view text)
{
    TNativeFormBase::ShowErrorBox(text);
}

TApplication::TApplication(int &argc, char **argv)
{
    StartApplication(argc, argv);
}

TApplication::~TApplication()
{
    EndApplication();
}

int TApplication::Run(TForm &mainForm)
{
    mainForm.Show();
    return RunEventLoop(mainForm.Native());
}

std::u16string TApplication::Title()
{
    return TitleFromFileName(ProgramPath());
}
