// SPDX-License-Identifier: MIT
#ifndef MESSAGEDIALOG_H
#define MESSAGEDIALOG_H

#include <string_view>
#include <windows.h>

// The information dialog: modal to its owner, centred on the screen, the caption
// and the text with no icon, and one "OK". The system's message box is not used
// for it, as that one names its button in the system's language and centres
// itself where the system likes.
void ExecCentred(HWND owner, std::u16string_view caption, std::u16string_view text);

#endif // MESSAGEDIALOG_H
