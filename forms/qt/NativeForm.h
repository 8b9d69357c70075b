// SPDX-License-Identifier: MIT
#ifndef NATIVEFORM_H
#define NATIVEFORM_H

// The Qt implementation's window: the form built from its stored design and each
// of its controls made a widget. What the driver, the Qt tests, bench/ and tools/
// look into.

#include "Forms.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QRadioButton;

// One row of the design made into a Qt widget: a radio group is its group box
// with one radio button per item inside.
class TNativeControl
{
public:
    TNativeControl(const TControlDesign &design, QWidget *widget);
    TNativeControl(const TNativeControl &) = delete;
    TNativeControl &operator=(const TNativeControl &) = delete;

    const TControlDesign &Design() const { return design; }
    QWidget *Widget() const { return widget; }
    // A radio group's item button.
    QRadioButton *Item(int index) const;

    void Show();
    void Hide();
    void SetFocus();
    std::u16string Text() const;
    void SetText(std::u16string_view text);
    void Append(std::u16string_view line);
    void Clear();
    int ItemIndex() const;

    // Each handler runs through the form's Dispatch.
    void OnClick(TNativeForm &form, std::function<void()> handler);
    void OnKeyPress(TNativeForm &form, std::function<void(char16_t &)> handler);

private:
    void ChooseByArrowKeys();

    const TControlDesign &design;
    QPointer<QWidget> widget;
};

class TNativeForm : public QWidget
{
public:
    explicit TNativeForm(const TFormDesign &design);
    ~TNativeForm() override;

    // The control of the design with that name and kind; anything else ends the program.
    TNativeControl &Find(const char *name, TControlKind kind);
    // The control a widget belongs to, or null.
    TNativeControl *ControlOf(const QWidget *widget) const;
    const TFormDesign &Design() const { return design; }
    const std::vector<std::unique_ptr<TNativeControl>> &Controls() const { return controls; }

    void OnActivate(std::function<void()> handler);
    // Runs a handler of this window.
    void Dispatch(const std::function<void()> &handler);

    // The application's main form: the first one made that is still there.
    static TNativeForm *Main();

private:
    const TFormDesign &design;
    std::vector<std::unique_ptr<TNativeControl>> controls;
};

inline QString ToQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<int>(text.size()));
}

#endif // NATIVEFORM_H
