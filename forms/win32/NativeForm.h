// SPDX-License-Identifier: MIT
#ifndef NATIVEFORM_H
#define NATIVEFORM_H

#include "BaseWindow.h"
#include "Forms.h"
#include "NativeControl.h"

#include <functional>
#include <memory>
#include <vector>

// The form's top-level window with the controls of its design. It keeps track of
// the focus itself, as a dialog does: the focus goes to the first control in tab
// order at the first activation and comes back to where it was after a dialog, a
// minimise or a switch to another program.
class TNativeForm : public BaseWindow<TNativeForm>
{
public:
    explicit TNativeForm(const TFormDesign &design);
    ~TNativeForm();

    // The control of the design with that name and kind; anything else ends the program.
    TNativeControl &Find(const char *name, TControlKind kind);
    const std::vector<std::unique_ptr<TNativeControl>> &Controls() const { return controls; }

    void Show();
    void Close();
    bool Activated() const { return activated; }

    std::function<void()> OnActivate;

    // The application's main form: the first one made that still has its window.
    static TNativeForm *Main();

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    HFONT Font(const TDesignFont &font);
    void CreateControls(const char *parentName, HWND parent);
    LRESULT Activate(WPARAM state);
    LRESULT FocusTaken();
    LRESULT DpiChanged(int dpi, const RECT &suggested);
    LRESULT Destroyed();
    void RestoreFocus();

    const TFormDesign &design;
    struct TFont
    {
        TDesignFont Design;
        HFONT Handle;
    };
    std::vector<TFont> fonts;
    std::vector<std::unique_ptr<TNativeControl>> controls;
    HWND lastFocus = nullptr;
    bool activated = false;
    bool destroying = false;
};

#endif // NATIVEFORM_H
