#include "UClass.h"

void TElementSet::Include(std::int32_t e)
{
    // The unsigned comparison keeps every negative value out as well.
    if (static_cast<std::uint32_t>(e) <= static_cast<std::uint32_t>(Last))
        Bytes[e / 8] |= static_cast<std::uint8_t>(1u << (e % 8));
}

bool TElementSet::Contains(std::int32_t e) const
{
    if (static_cast<std::uint32_t>(e) > static_cast<std::uint32_t>(Last))
        return false;
    return (Bytes[e / 8] >> (e % 8)) & 1u;
}

TElementSet operator+(const TElementSet &a, const TElementSet &b)
{
    TElementSet result;
    for (int i = 0; i < 13; ++i)
        result.Bytes[i] = a.Bytes[i] | b.Bytes[i];
    return result;
}

TElementSet operator*(const TElementSet &a, const TElementSet &b)
{
    TElementSet result;
    for (int i = 0; i < 13; ++i)
        result.Bytes[i] = a.Bytes[i] & b.Bytes[i];
    return result;
}

bool operator==(const TElementSet &a, const TElementSet &b)
{
    for (int i = 0; i < 13; ++i) {
        if (a.Bytes[i] != b.Bytes[i])
            return false;
    }
    return true;
}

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

TElementSet TMnoj::Union(TElementSet A, TElementSet B) const
{
    return A + B;
}
