/*
 * Checks that TMnoj_nasl keeps the behaviour of its base TMnoj and adds Intersection. The expected
 * sets are built with Of, and the object's own count and set are read back through GetData to show
 * that Intersection works on its arguments alone.
 */
#include "UClass_nasl.h"

#include "SetFormat.h"

#include <doctest/doctest.h>

#include <initializer_list>
#include <type_traits>

namespace {

TElementSet Of(std::initializer_list<std::int32_t> members)
{
    TElementSet set = EmptySet;
    for (std::int32_t e : members)
        set.Include(e);
    return set;
}

} // namespace

TEST_CASE("TMnoj_nasl is a TMnoj with no virtual operations")
{
    static_assert(std::is_base_of_v<TMnoj, TMnoj_nasl>);
    // This covers the base too, since a class derived from a polymorphic one is polymorphic
    // itself. Both checks are made at compile time.
    static_assert(!std::is_polymorphic_v<TMnoj_nasl>);
}

TEST_CASE("a fresh TMnoj_nasl holds the count 1 and the set {100}")
{
    const TMnoj_nasl set;
    std::int32_t count = 0;
    TElementSet elements = EmptySet;
    set.GetData(count, elements);
    CHECK(count == 1);
    CHECK(elements == DefaultSet);
}

TEST_CASE("Intersection, which leaves the object's own count and set alone")
{
    struct Row
    {
        const char *what;
        TElementSet a;
        TElementSet b;
        TElementSet common;
    };
    const Row rows[] = {
        {"overlapping sets", Of({1, 2, 3}), Of({2, 3, 4}), Of({2, 3})},
        {"no common member", Of({1, 3}), Of({2, 4}), EmptySet},
        {"a set with itself, hidden positions included", Of({0, 100, 101, 103}),
         Of({0, 100, 101, 103}), Of({0, 100, 101, 103})},
        {"anything with the empty set", Of({5, 100}), EmptySet, EmptySet},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            TMnoj_nasl set;
            // Clearing removes the initial 100, so the object ends with the count 9 and an empty
            // set. The receiving variable below starts as DefaultSet, so an unwritten result would
            // show.
            set.Fill(9, true, 0);
            CHECK(set.Intersection(row.a, row.b) == row.common);

            std::int32_t count = 0;
            TElementSet elements = DefaultSet;
            set.GetData(count, elements);
            CHECK(count == 9);
            CHECK(elements == EmptySet);
        }
    }
}

TEST_CASE("TMnoj_nasl answers Union as its base does")
{
    const TMnoj base;
    const TMnoj_nasl derived;
    const TElementSet a = Of({1, 2, 102});
    const TElementSet b = Of({2, 3});
    CHECK(derived.Union(a, b) == base.Union(a, b));
    // The literal set guards against both classes being wrong in the same way, and 102 shows that
    // positions List hides are united as well.
    CHECK(derived.Union(a, b) == Of({1, 2, 3, 102}));
}
