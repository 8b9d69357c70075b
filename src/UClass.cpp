// SPDX-License-Identifier: MIT
#include "UClass.h"

TMnoj::TMnoj()
{
    Create();
}

void TMnoj::Create()
{
    Count = 1;
    Elements = DefaultSet;
    GetData(Count, Elements);
}

void TMnoj::Fill(std::int32_t ACount, bool AClear, std::int32_t AElement)
{
    Count = ACount;
    if (AClear)
        Elements = EmptySet;
    else
        Elements.Include(AElement);
}

void TMnoj::GetData(std::int32_t &ACount, TElementSet &ASet) const
{
    ACount = Count;
    ASet = Elements;
}
