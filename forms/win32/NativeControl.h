// SPDX-License-Identifier: MIT
#ifndef NATIVECONTROL_H
#define NATIVECONTROL_H

// One row of the design made into the system's own controls, on the Win32 API.
//
// Implemented (the port's contract, forms/Port.h, checked in forms/Forms.cpp):
//  [x] the control (TNativeControl): shown, hidden and focused; its text read and set;
//      the memo's lines appended in one piece and emptied; the radio group's item
//  [x] its click, a radio group's change of item and each character typed into an
//      edit, reported to the base (forms/NativeControlBase.h)

#include "NativeControlBase.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

class TContainerWindow;

// One row of the design made into a system control: a STATIC, BUTTON or EDIT
// window, or, for a panel and a radio group, a container of our own with the
// system controls inside. Each of its windows is subclassed here, so that the keys,
// the focus and the notifications reach the API's events.
class TNativeControl : public TNativeControlBase
{
public:
    TNativeControl(TNativeForm &form, const TControlDesign &design, HWND parent, HFONT font);
    ~TNativeControl();

    void Show();
    void Hide();
    void SetFocus();
    std::u16string Text() const;
    void SetText(std::u16string_view text);
    void EmptyMemo();
    void AppendLines(const std::vector<std::u16string> &lines);
    int ItemIndex() const;

    // The outermost window: the one that is placed, shown and hidden.
    HWND Window() const { return handle; }
    // A radio group's item button.
    HWND Item(int index) const { return items.at(index); }
    // A radio group's group box, which draws its caption; the outermost window elsewhere.
    HWND Caption() const { return groupBox ? groupBox : handle; }
    // How far from a group box's left edge its caption starts.
    static int CaptionInset();
    // The longest line the memo takes: the system's edit lays a line out anew at each
    // change, at a cost that grows faster than the line (under Wine a line of 5,000
    // characters takes a second, one of 20,000 minutes).
    static constexpr std::size_t MemoLineLimit = 3000;
    // Places, sizes and the font made again at the screen's new DPI.
    void Rescale(HFONT font);

    // A parent's WM_COMMAND, the notification of one of its child windows, handed to
    // the control that window belongs to: no parent needs to know the controls in it.
    static LRESULT Command(WPARAM wParam, LPARAM lParam);

private:
    void CreateLabel(HWND parent);
    void CreateButton(HWND parent);
    void CreateRadioGroup(HWND parent);
    void CreateMemo(HWND parent);
    void CreatePanel(HWND parent);
    void CreateEdit(HWND parent);
    void CreateStaticText(HWND parent);
    HWND CreateChild(const wchar_t *className, DWORD style, DWORD exStyle, int x, int y, int width,
                     int height, HWND parent);
    void Subclass(HWND window);

    // The events coming in: a child window's notification, a button pressed,
    // another radio item selected; a key down and a character typed (OnKeyDown,
    // OnCharacter, below: whether the window is kept from taking it).
    void OnNotification(HWND from, WORD code);
    void OnClicked();
    void OnItemSelected();
    void FitToText();
    void GrowToText();
    void PlaceItems();
    LRESULT PaintGroupBox();
    int TextWidthOf(std::u16string_view text) const; // in the control's font
    bool UserLineOpen() const; // the memo's last line holds what the user typed
    // What a screen reader calls the control where the system's own name will not
    // do; empty elsewhere.
    std::wstring SpokenName() const;
    void ForgetUndo();

    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    static LRESULT Undo(HWND window, UINT message);
    LRESULT DialogCode(HWND window, WPARAM wParam, LPARAM lParam);
    bool OnKeyDown(WPARAM key, LPARAM flags);
    bool OnCharacter(WPARAM &character);
    // The memo's bound on a line: a paste that would make a longer one is refused
    // whole, and said so; a key that would is refused with a beep.
    bool LineWouldGrowPastLimit(const std::wstring &inserted) const;
    LRESULT PasteIntoMemo(HWND window);

    HFONT font;
    HWND handle = nullptr;
    std::unique_ptr<TContainerWindow> container;
    HWND groupBox = nullptr;
    std::vector<HWND> items;
    int lastIndex = -1;
};

#endif // NATIVECONTROL_H
