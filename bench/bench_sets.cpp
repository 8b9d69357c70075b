// SPDX-License-Identifier: MIT
// The set operations against the floor: a plain loop over 13 bytes doing the same work.
#include "Ratios.h"
#include "UClass_nasl.h"

#include <cstdint>
#include <cstring>

namespace {

// Gives 101 elements, 0 to 100 with both ends in.
TElementSet Full()
{
    TElementSet set = EmptySet;
    for (std::int32_t e = 0; e <= 100; e += 1)
        set.Include(e);
    return set;
}

// The 50 odd elements from 1 to 99. All of them are in Full() too, so a union with it yields
// Full() again and an intersection yields this set.
TElementSet Odd()
{
    TElementSet set = EmptySet;
    for (std::int32_t e = 1; e <= 100; e += 2)
        set.Include(e);
    return set;
}

// Two sets combined by the class the program uses for it.
template<typename Combine> void Binary(benchmark::State &state, Combine combine)
{
    TElementSet a = Full();
    TElementSet b = Odd();
    for (auto _ : state) {
        // Both inputs pass through DoNotOptimize in every round, so the compiler must take them as
        // changed and can't work out the result once before the loop.
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        TElementSet result = combine(a, b);
        benchmark::DoNotOptimize(result);
    }
}

// The same work on two plain arrays of 13 bytes.
template<typename CombineBytes> void BinaryFloor(benchmark::State &state, CombineBytes combine)
{
    std::uint8_t a[13];
    std::uint8_t b[13];
    // The temporary set lives until the end of this statement, long enough for the copy; the loop
    // then works on plain arrays only.
    std::memcpy(a, Full().Bytes, 13);
    std::memcpy(b, Odd().Bytes, 13);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        std::uint8_t result[13];
        for (int i = 0; i < 13; ++i)
            result[i] = combine(a[i], b[i]);
        benchmark::DoNotOptimize(result);
    }
}

const TMnoj WorkSet;
const TMnoj_nasl HeirSet;

// Every value from -2 to 105, in and out of range, into one set.
void Inclusion(benchmark::State &state)
{
    for (auto _ : state) {
        TElementSet set = EmptySet;
        for (std::int32_t e = -2; e <= 105; ++e) {
            benchmark::DoNotOptimize(e);
            set.Include(e);
        }
        benchmark::DoNotOptimize(set);
    }
}

void InclusionFloor(benchmark::State &state)
{
    for (auto _ : state) {
        std::uint8_t set[13] = {};
        for (std::int32_t e = -2; e <= 105; ++e) {
            benchmark::DoNotOptimize(e);
            // One unsigned comparison rejects both ends: -2 becomes 4294967294, and 104 and 105
            // are above 103, the last bit of 13 bytes. Without it the index below would leave the
            // array. An accepted 10 sets bit 2 of byte 1.
            if (static_cast<std::uint32_t>(e) <= 103u)
                set[e >> 3] |= static_cast<std::uint8_t>(1u << (e & 7));
        }
        benchmark::DoNotOptimize(set);
    }
}

void Listing(benchmark::State &state)
{
    TElementSet set = Odd();
    for (auto _ : state) {
        benchmark::DoNotOptimize(set);
        std::int32_t sum = 0;
        // The sum gives each visit a visible effect, so the listing can't be dropped as unused
        // work.
        set.List([&sum](std::int32_t e) { sum += e; });
        benchmark::DoNotOptimize(sum);
    }
}

void ListingFloor(benchmark::State &state)
{
    std::uint8_t set[13];
    std::memcpy(set, Odd().Bytes, 13);
    for (auto _ : state) {
        benchmark::DoNotOptimize(set);
        std::int32_t sum = 0;
        // Tests each of the 101 candidates, present or not: 99 is looked up as bit 3 of byte 12.
        for (std::int32_t e = 0; e <= 100; ++e) {
            if ((set[e >> 3] >> (e & 7)) & 1)
                sum += e;
        }
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

// The two macro arguments form the registered name, "Binary/Union", which main looks up as text. A
// name changed in one place only is printed as "not measured" and counts as a missed target.
BENCHMARK_CAPTURE(Binary, Union, [](TElementSet a, TElementSet b) { return WorkSet.Union(a, b); });
BENCHMARK_CAPTURE(BinaryFloor, Union,
                  [](std::uint8_t a, std::uint8_t b) { return std::uint8_t(a | b); });
BENCHMARK_CAPTURE(Binary, Intersection,
                  [](TElementSet a, TElementSet b) { return HeirSet.Intersection(a, b); });
BENCHMARK_CAPTURE(BinaryFloor, Intersection,
                  [](std::uint8_t a, std::uint8_t b) { return std::uint8_t(a & b); });
BENCHMARK(Inclusion);
BENCHMARK(InclusionFloor);
BENCHMARK(Listing);
BENCHMARK(ListingFloor);

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    Ratios ratios;
    // Fills the map in ratios through ReportRuns, so it has to come before Print. A benchmark left
    // out by a command-line filter counts as missed.
    benchmark::RunSpecifiedBenchmarks(&ratios);
    std::printf("\n");
    // A ratio of exactly 1.5, say 3 ns against 2 ns, still meets the target; any miss makes the
    // exit code 1.
    return ratios.Print({{"union (TMnoj::Union)", "Binary/Union", "BinaryFloor/Union", 1.5},
                         {"intersection (TMnoj_nasl::Intersection)", "Binary/Intersection",
                          "BinaryFloor/Intersection", 1.5},
                         {"inclusion of -2 to 105", "Inclusion", "InclusionFloor", 1.5},
                         {"listing over 0 to 100", "Listing", "ListingFloor", 1.5}})
        ? 1
        : 0;
}
