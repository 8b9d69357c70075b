// SPDX-License-Identifier: MIT
#include "NativeControlBase.h"

#include "NativeForm.h"

void TNativeControlBase::Clicked() const
{
    if (onClick)
        form.Dispatch(onClick);
}

void TNativeControlBase::KeyPressed(char16_t &key) const
{
    if (onKeyPress)
        form.Dispatch([this, &key] { onKeyPress(key); });
}

void TNativeControlBase::Append(std::u16string_view line)
{
    pendingLines.emplace_back(line);
    if (!TNativeFormBase::Dispatching())
        form.WritePendingLines();
}
