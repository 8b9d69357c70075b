// SPDX-License-Identifier: MIT
#ifndef NATIVEDIALOG_H
#define NATIVEDIALOG_H

// The stub port's dialog, where a new port's starts (Port.cpp says how).
// The tables' own port: a dialog is recorded, and what a test asks runs while it
// is open. A character is a unit wide, and the room is the test's to choose.

#include "Port.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TShownDialog
{
    bool Stop;
    std::u16string Text;
};

class TNativeDialog
{
public:
    explicit TNativeDialog(TDialogKind kind)
        : stop(kind == TDialogKind::Error)
    {
    }

    int Room() const { return RoomForText; }
    int TextWidth(std::u16string_view text) const { return int(text.size()); }
    void ExecCentred(std::u16string_view, std::u16string_view text)
    {
        Shown.push_back({stop, std::u16string(text)});
        if (WhileOpen)
            WhileOpen();
    }

    static inline std::vector<TShownDialog> Shown;
    static inline std::function<void()> WhileOpen;
    static inline int RoomForText = 1000;

private:
    bool stop;
};

#endif // NATIVEDIALOG_H
