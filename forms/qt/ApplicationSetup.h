// SPDX-License-Identifier: MIT
#ifndef APPLICATIONSETUP_H
#define APPLICATIONSETUP_H

// What the Qt application is set up with around its making, in the order
// StartApplication (EventLoop.cpp) takes them.

// Before the application is made: until the window system is reached, a failure to
// reach it ends the program with one sentence rather than Qt's abort and its advice
// to reinstall; and, on Qt 5.15, the design's pixels grow with the screen's DPI as
// on Qt 6.
void FilterStartupMessages();
void UseDesignDpi();
// Once it is made: what a screen reader brings about that the user can do nothing
// with is left unsaid; the program's pictures; Qt's own texts in the user's language.
void FilterRunningMessages();
void LoadResources();
void LoadTranslations();
void UnloadTranslations();

#endif // APPLICATIONSETUP_H
