// SPDX-License-Identifier: MIT
#ifndef QTFORMS_H
#define QTFORMS_H

// How the Qt implementation holds the window: what its test driver and its own
// tests look into.

#include "Forms.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class TNativeControl
{
public:
    const TControlDesign *Design = nullptr;
    QPointer<QWidget> Widget; // a radio group's is its group box; its items are children
    QStringList PendingLines; // a memo's lines, written in one piece after the handler
};

class TNativeForm : public QWidget
{
public:
    explicit TNativeForm(const TFormDesign &design);
    ~TNativeForm() override;

    TNativeControl *Find(const char *name, TControlKind kind);
    TNativeControl *ControlOf(const QWidget *widget); // the control a widget belongs to
    // Runs a handler of this window, then writes what it left for the memos.
    void Dispatch(const std::function<void()> &handler);
    void FlushMemos();
    static void FlushAllMemos(); // before a dialog shows, so that the report stands behind it

    const TFormDesign &Design;
    std::vector<std::unique_ptr<TNativeControl>> Controls;
};

inline QString ToQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<int>(text.size()));
}

// The window every dialog of the program belongs to and is centred with.
QWidget *MainWindow();

#endif // QTFORMS_H
