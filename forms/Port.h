// SPDX-License-Identifier: MIT
#ifndef PORT_H
#define PORT_H

// What the port the build picked gives the API's bodies (Forms.cpp), besides its
// TNativeControl (NativeControl.h) and TNativeForm (NativeForm.h), which stand on
// the bases written once (NativeControlBase.h, NativeFormBase.h), and its
// TNativeDialog (NativeDialog.h). Every port's folder has these files under these
// names; Forms.cpp checks at compile time that its classes have the members it uses.

#include <string>
#include <string_view>

class TNativeForm;

// What a dialog is for: the information dialog, or the error box with its stop icon.
enum class TDialogKind { Information, Error };

// The application, in the port's EventLoop.cpp.
void StartApplication(int &argc, char **argv);
void EndApplication();
// Takes one event after another until the main form is closed; returns the exit status.
int RunEventLoop(TNativeForm &mainForm);
// The executable's path, or the page's: what the title is made from.
std::u16string ProgramPath();

#endif // PORT_H
