/*
 * Checks the 13-byte element set and the TMnoj object that holds such a set together with a count.
 * Most cases build sets with Of, which goes through Include, and read them back with Listed, which
 * goes through List, or compare them whole. The two ways of reading differ: positions 0 to 103 can
 * be stored and found by Contains, but List reports 0 to 100 only. Object tests change a TMnoj
 * through Fill or Create and then copy its state out with GetData.
 */
#include "UClass.h"

#include "SetFormat.h"

#include <doctest/doctest.h>

#include <climits>
#include <cstring>
#include <type_traits>
#include <vector>

using Members = std::vector<std::int32_t>;

namespace {

TElementSet Of(const Members &members)
{
    // The start from EmptySet is stated because the default set already holds 100. Elements
    // outside 0 to 103 are dropped by Include, so Of({104}) equals EmptySet.
    TElementSet set = EmptySet;
    for (std::int32_t e : members)
        set.Include(e);
    return set;
}

Members Listed(const TElementSet &set)
{
    Members listed;
    set.List([&listed](std::int32_t e) { listed.push_back(e); });
    return listed;
}

} // namespace

TEST_CASE("a set is 13 bytes, element e being bit e mod 8 of byte e div 8")
{
    static_assert(sizeof(TElementSet) == 13);
    static_assert(std::is_trivially_copyable_v<TElementSet>);

    // Bits are counted from the least significant.
    const TElementSet set = Of({0, 9, 103});
    CHECK(set.Bytes[0] == 0x01);
    CHECK(set.Bytes[1] == 0x02);
    CHECK(set.Bytes[12] == 0x80);
    for (int i = 2; i < 12; ++i) {
        CAPTURE(i);
        CHECK(set.Bytes[i] == 0);
    }
}

TEST_CASE("the empty set holds nothing and the default set only 100")
{
    const std::uint8_t zeros[13] = {};
    CHECK(std::memcmp(EmptySet.Bytes, zeros, 13) == 0);
    // Only the first 12 bytes are compared with zeros, because 100 = 12 * 8 + 4 sits in the last
    // byte as bit 4, which is 0x10.
    CHECK(std::memcmp(DefaultSet.Bytes, zeros, 12) == 0);
    CHECK(DefaultSet.Bytes[12] == 0x10);
    // The braces matter: Members{100} is a list with the one element 100, while Members(100) would
    // be a hundred zeros.
    CHECK(Listed(DefaultSet) == Members{100});
    CHECK(Listed(EmptySet) == Members{});
}

TEST_CASE("including elements")
{
    struct Row
    {
        const char *what;
        Members included;
        Members listed;
        Members stored;
    };
    const Row rows[] = {
        {"the lowest and the highest listed element", {100, 0}, {0, 100}, {0, 100}},
        {"members are listed in ascending order", {42, 7, 99, 1}, {1, 7, 42, 99}, {1, 7, 42, 99}},
        {"a repeated element is held once", {5, 5, 5}, {5}, {5}},
        {"101 to 103 are stored but never listed", {101, 102, 103}, {}, {101, 102, 103}},
        {"negative values are left out", {-1, -8, INT_MIN}, {}, {}},
        {"values past 103 are left out", {104, 200, INT_MAX}, {}, {}},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            const TElementSet set = Of(row.included);
            CHECK(Listed(set) == row.listed);
            Members contained;
            // Contains is asked about every position up to 103, so this finds the elements 101 to
            // 103 that Listed leaves out.
            for (std::int32_t e = 0; e <= 103; ++e) {
                if (set.Contains(e))
                    contained.push_back(e);
            }
            CHECK(contained == row.stored);
        }
    }
}

TEST_CASE("an element outside 0 to 103 is never a member and is never stored")
{
    struct Row
    {
        const char *what;
        std::int32_t element;
    };
    const Row rows[] = {
        {"minus one", -1},
        {"the most negative value", INT_MIN},
        {"one past the last position", 104},
        {"the largest value", INT_MAX},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            TElementSet full;
            // With all 104 bits set, a false answer can come only from the range check, not from a
            // bit that happens to be clear.
            std::memset(full.Bytes, 0xFF, sizeof full.Bytes);
            CHECK_FALSE(full.Contains(row.element));
            TElementSet copy = full;
            copy.Include(row.element);
            CHECK(copy == full);
        }
    }
}

TEST_CASE("union and intersection, either way round")
{
    struct Row
    {
        const char *what;
        Members a;
        Members b;
        Members united;
        Members common;
    };
    // Here + is union and * is intersection. Whole sets are compared, not their listings, so the
    // last row can see 101 to 103, which List would hide.
    const Row rows[] = {
        {"overlapping sets", {1, 2}, {2, 3}, {1, 2, 3}, {2}},
        {"disjoint sets", {0, 50}, {51, 100}, {0, 50, 51, 100}, {}},
        {"the default set with itself", {100}, {100}, {100}, {100}},
        {"anything with the empty set", {3, 5, 7}, {}, {3, 5, 7}, {}},
        {"the hidden positions take part", {101, 103}, {102, 103}, {101, 102, 103}, {103}},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            CHECK(Of(row.a) + Of(row.b) == Of(row.united));
            CHECK(Of(row.b) + Of(row.a) == Of(row.united));
            CHECK(Of(row.a) * Of(row.b) == Of(row.common));
            CHECK(Of(row.b) * Of(row.a) == Of(row.common));
        }
    }
}

TEST_CASE("a copy of a set changes apart from its original")
{
    const TElementSet original = Of({1});
    TElementSet copy = original;
    copy.Include(2);
    CHECK(Listed(original) == Members{1});
    CHECK(Listed(copy) == Members{1, 2});
}

TEST_CASE("a fresh set object holds the count 1 and the set {100}")
{
    const TMnoj set;
    // The count and the set start with values a fresh object does not hold, so the checks pass
    // only if GetData overwrites both.
    std::int32_t count = -7;
    TElementSet elements = Of({1, 2, 3});
    set.GetData(count, elements);
    CHECK(count == 1);
    CHECK(elements == DefaultSet);
}

TEST_CASE("filling a set object step by step")
{
    struct Step
    {
        std::int32_t count;
        bool clear;
        std::int32_t element;
    };
    struct Row
    {
        const char *what;
        std::vector<Step> steps;
        std::int32_t count;
        Members stored;
    };
    // Each step passes a count, a clear flag and an element. With the flag set the set is emptied
    // and the element ignored; otherwise the element is added. The count is replaced at every step
    // and never worked out from the set: the second row ends with the count 3 but only 7 and 9
    // stored.
    const Row rows[] = {
        {"clearing empties the set and ignores the element", {{5, true, 42}}, 5, {}},
        {"a repeated element is held once while the count stays",
         {{3, true, 0}, {3, false, 7}, {3, false, 7}, {3, false, 9}},
         3,
         {7, 9}},
        {"an element out of range changes only the count", {{2, false, 500}}, 2, {100}},
        {"without clearing the 100 of a new object stays",
         {{2, false, 4}, {2, false, 6}},
         2,
         {4, 6, 100}},
        {"a negative count is kept as it is", {{-2, true, 0}}, -2, {}},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            TMnoj set;
            for (const Step &step : row.steps)
                set.Fill(step.count, step.clear, step.element);
            std::int32_t count = 0;
            TElementSet stored = EmptySet;
            set.GetData(count, stored);
            CHECK(count == row.count);
            CHECK(stored == Of(row.stored));
        }
    }
}

TEST_CASE("Create on a live object resets that same object")
{
    TMnoj set;
    // The clearing step comes first to remove the initial 100, which leaves {1, 2} and the count
    // 4. Both differ from what Create must bring back.
    set.Fill(4, true, 0);
    set.Fill(4, false, 1);
    set.Fill(4, false, 2);
    const TMnoj *before = &set;

    set.Create();

    CHECK(&set == before);
    std::int32_t count = 0;
    TElementSet elements = EmptySet;
    set.GetData(count, elements);
    CHECK(count == 1);
    CHECK(elements == DefaultSet);
}

TEST_CASE("Union leaves the object's own count and set alone")
{
    TMnoj set;
    set.Fill(8, true, 0);
    set.Fill(8, false, 60);

    // The object's own 60 must not turn up in the result, which is made from the two arguments
    // alone.
    CHECK(set.Union(Of({1, 2}), Of({2, 3})) == Of({1, 2, 3}));

    std::int32_t count = 0;
    TElementSet elements = EmptySet;
    set.GetData(count, elements);
    CHECK(count == 8);
    CHECK(elements == Of({60}));
}
