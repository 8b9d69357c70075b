// SPDX-License-Identifier: MIT
#ifndef UCLASS_H
#define UCLASS_H

#include <cstdint>

// A set of the small integers 0 to 103, one bit each: element e is bit (e mod 8)
// of byte (e div 8). Only 0 to 100 are ever listed; 101 to 103 are stored all the same.
struct TElementSet
{
    static constexpr std::int32_t Last = 103;
    static constexpr std::int32_t LastListed = 100;

    std::uint8_t Bytes[13];

    // Anything outside 0 to 103 leaves the set as it is: compared unsigned, every
    // negative value is out of range too.
    constexpr void Include(std::int32_t e)
    {
        if (static_cast<std::uint32_t>(e) <= static_cast<std::uint32_t>(Last))
            Bytes[e / 8] |= static_cast<std::uint8_t>(1u << (e % 8));
    }

    constexpr bool Contains(std::int32_t e) const
    {
        if (static_cast<std::uint32_t>(e) > static_cast<std::uint32_t>(Last))
            return false;
        return (Bytes[e / 8] >> (e % 8)) & 1u;
    }

    // Calls emit(e) for each member from 0 to 100, in ascending order.
    template<typename Emit> constexpr void List(Emit &&emit) const
    {
        for (std::int32_t e = 0; e <= LastListed; ++e) {
            if (Contains(e))
                emit(e);
        }
    }

    // Union.
    friend constexpr TElementSet operator+(const TElementSet &a, const TElementSet &b)
    {
        TElementSet result{};
        for (int i = 0; i < 13; ++i)
            result.Bytes[i] = a.Bytes[i] | b.Bytes[i];
        return result;
    }

    // Intersection.
    friend constexpr TElementSet operator*(const TElementSet &a, const TElementSet &b)
    {
        TElementSet result{};
        for (int i = 0; i < 13; ++i)
            result.Bytes[i] = a.Bytes[i] & b.Bytes[i];
        return result;
    }

    friend constexpr bool operator==(const TElementSet &a, const TElementSet &b) = default;
};

inline constexpr TElementSet EmptySet{};
inline constexpr TElementSet DefaultSet{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10}}; // {100}

class TMnoj
{
public:
    TMnoj();

    // Also called on a live object: it then resets that same object in place.
    void Create();
    void Fill(std::int32_t ACount, bool AClear, std::int32_t AElement);
    void GetData(std::int32_t &ACount, TElementSet &ASet) const;
    // Inline: called out of line, a 13-byte value travels badly through registers
    // and the call costs many times the work.
    TElementSet Union(TElementSet A, TElementSet B) const { return A + B; }

private:
    std::int32_t Count = 0; // the announced size, not the number of members
    TElementSet Elements = EmptySet;
};

#endif // UCLASS_H
