// SPDX-License-Identifier: MIT
#include "NativeControlBase.h"

#include "NativeControl.h"
#include "NativeForm.h"

#include <utility>

void TNativeControlBase::RaiseClick() const
{
    if (onClick)
        form.Dispatch(onClick);
}

void TNativeControlBase::RaiseKeyPress(char16_t &key) const
{
    if (onKeyPress)
        form.Dispatch([this, &key] { onKeyPress(key); });
}

void TNativeControlBase::Append(std::u16string_view line)
{
    pendingLines.emplace_back(line);
    TNativeFormBase::Tell(line);
}

void TNativeControlBase::Clear()
{
    pendingLines.clear();
    static_cast<TNativeControl *>(this)->EmptyMemo();
}

void TNativeControlBase::WritePendingLines()
{
    if (design.Kind != TControlKind::Memo || pendingLines.empty())
        return;
    static_cast<TNativeControl *>(this)->AppendLines(std::exchange(pendingLines, {}));
}
