// SPDX-License-Identifier: MIT
#ifndef FORMS_H
#define FORMS_H

// The small window library the program is written against: the control kinds its
// one window uses, the events it raises, the information dialog and the
// application. Its bodies (Forms.cpp) are written once, over the port the build
// picked (one folder each, Port.h); nothing here names the library underneath.

#include "Design.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TForm;
class TNativeControl; // each port's own
class TNativeForm;

// A control of the form, bound by name to its row of the design. A name the
// design lacks, or a row of another kind, stops the program at once: a rename
// never leaves a control silently unbound.
class TControl
{
public:
    TControl(const TControl &) = delete;
    TControl &operator=(const TControl &) = delete;

    void Show();
    void Hide();
    void SetFocus();

    TNativeControl &Native() const { return *native; }

protected:
    TControl(TForm &form, const char *name, TControlKind kind);

private:
    TNativeControl *native;
};

class TLabel : public TControl
{
public:
    TLabel(TForm &form, const char *name)
        : TControl(form, name, TControlKind::Label)
    {
    }
};

class TButton : public TControl
{
public:
    TButton(TForm &form, const char *name)
        : TControl(form, name, TControlKind::Button)
    {
    }
};

class TPanel : public TControl
{
public:
    TPanel(TForm &form, const char *name)
        : TControl(form, name, TControlKind::Panel)
    {
    }
};

class TRadioGroup : public TControl
{
public:
    TRadioGroup(TForm &form, const char *name)
        : TControl(form, name, TControlKind::RadioGroup)
    {
    }

    int ItemIndex() const; // -1 while no item is selected
};

class TMemo : public TControl
{
public:
    TMemo(TForm &form, const char *name)
        : TControl(form, name, TControlKind::Memo)
    {
    }

    void Clear();
    void Append(std::u16string_view line);
};

class TEdit : public TControl
{
public:
    TEdit(TForm &form, const char *name)
        : TControl(form, name, TControlKind::Edit)
    {
    }

    std::u16string Text() const;
    void SetText(std::u16string_view text);
    void Clear() { SetText({}); }
};

class TStaticText : public TControl
{
public:
    TStaticText(TForm &form, const char *name)
        : TControl(form, name, TControlKind::StaticText)
    {
    }

    std::u16string Text() const; // sizes itself to its text
    void SetText(std::u16string_view text);
};

// A window built from its stored design. An error that escapes one of its event
// handlers ends that handler and is shown in the application's error box.
class TForm
{
public:
    explicit TForm(const TFormDesign &design);
    ~TForm();
    TForm(const TForm &) = delete;
    TForm &operator=(const TForm &) = delete;

    void Show();
    // Closing the application's main window ends the program.
    void Close();

    // Raised once, when the window first becomes active, before any input;
    // never again after a dialog, a minimise or a switch to another program.
    void OnActivate(std::function<void()> handler);
    void OnClick(TButton &button, std::function<void()> handler);
    // Raised when another item of the radio group becomes selected.
    void OnClick(TRadioGroup &radioGroup, std::function<void()> handler);
    // Raised for each character typed into the edit, before the edit takes it;
    // Enter is 13. The handler may replace the character, 0 swallowing it.
    void OnKeyPress(TEdit &edit, std::function<void(char16_t &Key)> handler);

    TNativeForm &Native() const { return *native; }

private:
    std::unique_ptr<TNativeForm> native;
};

// Modal, centred on the screen, captioned with the application's title, with the
// text, no icon and one "OK". The focus then returns where it was.
void ShowMessage(std::u16string_view text);
// The error box with the stop icon and one "OK", captioned with the application's
// title, showing the text as given, but for a run too wide for the screen, which is
// cut in the middle (FittedForBox); an event handler's error reaches the same box
// through RunHandler.
void ShowErrorBox(std::u16string_view text);

class TApplication
{
public:
    // Without a display to show a window on, says so in one sentence and ends the
    // program with status 1.
    TApplication(int &argc, char **argv);
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Shows the main form and takes one event after another until it is closed;
    // returns the program's exit status.
    int Run(TForm &mainForm);

    // The executable's file name up to its first ".", the rest after the first
    // character in lower case.
    static std::u16string Title();
};

#endif // FORMS_H
