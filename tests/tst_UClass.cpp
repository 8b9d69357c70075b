/*
 * Builds element sets from plain lists of numbers, runs the set operations on them and compares
 * the outcome with other lists or with raw bytes. Of turns a list into a set and Listed turns a
 * set back into a list, so the table rows can be written as numbers. The first tests treat
 * TElementSet as a value; from freshObject on they drive a TMnoj through Fill, Create and Union
 * and read its count and set back with GetData. Each test makes its own objects, so none depends
 * on what another left behind.
 */
#include "UClass.h"

#include "SetFormat.h"

#include <QTest>

#include <climits>
#include <cstring>
#include <type_traits>
#include <vector>

using Members = QList<std::int32_t>;

namespace {

// Starts from a copy of EmptySet and includes the values one after the other. Values outside 0 to
// 103 are dropped on the way, so Of({104}) equals Of({}).
TElementSet Of(const Members &members)
{
    TElementSet set = EmptySet;
    for (std::int32_t e : members)
        set.Include(e);
    return set;
}

// Keeps the elements in the order in which List hands them over, so a comparison checks the order
// as well as the members. Elements 101 to 103 do not turn up here; include() looks for them with
// Contains.
Members Listed(const TElementSet &set)
{
    Members listed;
    set.List([&listed](std::int32_t e) { listed << e; });
    return listed;
}

} // namespace

class tst_UClass : public QObject
{
    Q_OBJECT

private slots:
    void layout();
    void constants();
    void include_data();
    void include();
    void membershipOutsideTheRange_data();
    void membershipOutsideTheRange();
    void unionAndIntersection_data();
    void unionAndIntersection();
    void copiesAreIndependent();

    void freshObject();
    void fillSequences_data();
    void fillSequences();
    void createResetsInPlace();
    void unionLeavesTheObjectAlone();
};

void tst_UClass::layout()
{
    // 13 bytes hold 104 bits, the positions 0 to 103. The raw byte comparisons below count on this
    // size.
    static_assert(sizeof(TElementSet) == 13);
    static_assert(std::is_trivially_copyable_v<TElementSet>);

    // Element e is bit (e mod 8) of byte (e div 8), counted from the least significant.
    const TElementSet set = Of({0, 9, 103});
    // 0 is bit 0 of byte 0, giving 0x01; 9 = 1 * 8 + 1 is bit 1 of byte 1, giving 0x02; 103 = 12 *
    // 8 + 7 is the top bit of the last byte, giving 0x80.
    QCOMPARE(set.Bytes[0], std::uint8_t(0x01));
    QCOMPARE(set.Bytes[1], std::uint8_t(0x02));
    QCOMPARE(set.Bytes[12], std::uint8_t(0x80));
    for (int i = 2; i < 12; ++i)
        QCOMPARE(set.Bytes[i], std::uint8_t(0));
}

void tst_UClass::constants()
{
    const std::uint8_t zeros[13] = {};
    QCOMPARE(std::memcmp(EmptySet.Bytes, zeros, 13), 0);
    QCOMPARE(std::memcmp(DefaultSet.Bytes, zeros, 12), 0);
    // 100 = 12 * 8 + 4, so the only member of the default set is bit 4 of the last byte, 0x10.
    QCOMPARE(DefaultSet.Bytes[12], std::uint8_t(0x10));
    QCOMPARE(Listed(DefaultSet), Members{100});
    QCOMPARE(Listed(EmptySet), Members{});
}

void tst_UClass::include_data()
{
    // Each row gives the values passed to Include, then what List yields, then what Contains
    // confirms. The last two differ only where 101 to 103 are involved.
    QTest::addColumn<Members>("included");
    QTest::addColumn<Members>("listed");
    QTest::addColumn<Members>("stored");

    QTest::newRow("the lowest and the highest listed element")
        << Members{100, 0} << Members{0, 100} << Members{0, 100};
    QTest::newRow("members are listed in ascending order")
        << Members{42, 7, 99, 1} << Members{1, 7, 42, 99} << Members{1, 7, 42, 99};
    QTest::newRow("a repeated element is held once")
        << Members{5, 5, 5} << Members{5} << Members{5};
    QTest::newRow("101 to 103 are stored but never listed")
        << Members{101, 102, 103} << Members{} << Members{101, 102, 103};
    // -8 divided by 8 is -1, a byte in front of the array, so these values must be stopped before
    // the position is worked out.
    QTest::newRow("negative values are left out")
        << Members{-1, -8, INT_MIN} << Members{} << Members{};
    // 104 = 13 * 8 would be the first bit of a byte past the end.
    QTest::newRow("values past 103 are left out")
        << Members{104, 200, INT_MAX} << Members{} << Members{};
}

void tst_UClass::include()
{
    QFETCH(Members, included);
    QFETCH(Members, listed);
    QFETCH(Members, stored);

    const TElementSet set = Of(included);
    QCOMPARE(Listed(set), listed);
    Members contained;
    for (std::int32_t e = 0; e <= 103; ++e) {
        if (set.Contains(e))
            contained << e;
    }
    QCOMPARE(contained, stored);
}

void tst_UClass::membershipOutsideTheRange_data()
{
    QTest::addColumn<std::int32_t>("element");
    QTest::newRow("minus one") << -1;
    QTest::newRow("the most negative value") << INT_MIN;
    QTest::newRow("one past the last position") << 104;
    QTest::newRow("the largest value") << INT_MAX;
}

void tst_UClass::membershipOutsideTheRange()
{
    QFETCH(std::int32_t, element);
    TElementSet full;
    // With all 104 bits set, an index folded back into the array would answer true; in an empty
    // set the same slip would go unseen.
    std::memset(full.Bytes, 0xFF, sizeof full.Bytes);
    QVERIFY(!full.Contains(element));
    TElementSet copy = full;
    copy.Include(element);
    QCOMPARE(copy, full);
}

void tst_UClass::unionAndIntersection_data()
{
    QTest::addColumn<Members>("a");
    QTest::addColumn<Members>("b");
    QTest::addColumn<Members>("united");
    QTest::addColumn<Members>("common");

    QTest::newRow("overlapping sets")
        << Members{1, 2} << Members{2, 3} << Members{1, 2, 3} << Members{2};
    QTest::newRow("disjoint sets")
        << Members{0, 50} << Members{51, 100} << Members{0, 50, 51, 100} << Members{};
    QTest::newRow("the default set with itself")
        << Members{100} << Members{100} << Members{100} << Members{100};
    QTest::newRow("anything with the empty set")
        << Members{3, 5, 7} << Members{} << Members{3, 5, 7} << Members{};
    // Union and intersection must cover the whole of the last byte, including the three positions
    // that List skips.
    QTest::newRow("the hidden positions take part")
        << Members{101, 103} << Members{102, 103} << Members{101, 102, 103} << Members{103};
}

void tst_UClass::unionAndIntersection()
{
    QFETCH(Members, a);
    QFETCH(Members, b);
    QFETCH(Members, united);
    QFETCH(Members, common);

    QCOMPARE(Of(a) + Of(b), Of(united));
    QCOMPARE(Of(b) + Of(a), Of(united));
    QCOMPARE(Of(a) * Of(b), Of(common));
    QCOMPARE(Of(b) * Of(a), Of(common));
}

void tst_UClass::copiesAreIndependent()
{
    const TElementSet original = Of({1});
    TElementSet copy = original;
    copy.Include(2);
    QCOMPARE(Listed(original), Members{1});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(Listed(copy), (Members{1, 2}));
}

void tst_UClass::freshObject()
{
    const TMnoj set;
    std::int32_t count = -7;
    // Both variables start with values a new object does not hold, so the checks pass only if
    // GetData writes both.
    TElementSet elements = Of({1, 2, 3});
    set.GetData(count, elements);
    QCOMPARE(count, 1);
    QCOMPARE(elements, DefaultSet);
}

// The arguments of one Fill call; a row is a list of such calls, made in order on the same object.
struct FillStep
{
    std::int32_t count;
    bool clear;
    std::int32_t element;
};
using FillSteps = std::vector<FillStep>;
// Lets a test table carry FillSteps in a column. The macro has to stand at namespace scope.
Q_DECLARE_METATYPE(FillSteps)

void tst_UClass::fillSequences_data()
{
    QTest::addColumn<FillSteps>("steps");
    QTest::addColumn<std::int32_t>("count");
    QTest::addColumn<Members>("stored");

    QTest::newRow("clearing empties the set and ignores the element")
        << FillSteps{{5, true, 42}} << 5 << Members{};
    // After the clearing call the set goes from {} to {7}, stays {7}, then becomes {7, 9}, while
    // the count is 3 from the first call on.
    QTest::newRow("a repeated element is held once while the count stays")
        << FillSteps{{3, true, 0}, {3, false, 7}, {3, false, 7}, {3, false, 9}} << 3
        << Members{7, 9};
    // 500 is ignored, but the count still goes from the initial 1 to 2.
    QTest::newRow("an element out of range changes only the count")
        << FillSteps{{2, false, 500}} << 2 << Members{100};
    QTest::newRow("without clearing the 100 of a new object stays")
        << FillSteps{{2, false, 4}, {2, false, 6}} << 2 << Members{4, 6, 100};
    QTest::newRow("a negative count is kept as it is")
        << FillSteps{{-2, true, 0}} << -2 << Members{};
}

void tst_UClass::fillSequences()
{
    QFETCH(FillSteps, steps);
    QFETCH(std::int32_t, count);
    QFETCH(Members, stored);

    TMnoj set;
    for (const FillStep &step : steps)
        set.Fill(step.count, step.clear, step.element);
    std::int32_t gotCount = 0;
    TElementSet gotSet = EmptySet;
    set.GetData(gotCount, gotSet);
    QCOMPARE(gotCount, count);
    QCOMPARE(gotSet, Of(stored));
}

void tst_UClass::createResetsInPlace()
{
    TMnoj set;
    set.Fill(4, true, 0);
    set.Fill(4, false, 1);
    set.Fill(4, false, 2);
    const TMnoj *before = &set;

    // Before this call the object holds the count 4 and {1, 2}; afterwards it must match a new
    // one, with the count 1 and {100}.
    set.Create();

    QCOMPARE(&set, before);
    std::int32_t count = 0;
    TElementSet elements = EmptySet;
    set.GetData(count, elements);
    QCOMPARE(count, 1);
    QCOMPARE(elements, DefaultSet);
}

void tst_UClass::unionLeavesTheObjectAlone()
{
    TMnoj set;
    set.Fill(8, true, 0);
    set.Fill(8, false, 60);

    // Both operands are arguments. The object's own 60 must not enter the result, and its count
    // and set must come through unchanged.
    QCOMPARE(set.Union(Of({1, 2}), Of({2, 3})), Of({1, 2, 3}));

    std::int32_t count = 0;
    TElementSet elements = EmptySet;
    set.GetData(count, elements);
    QCOMPARE(count, 8);
    QCOMPARE(elements, Of({60}));
}

QTEST_APPLESS_MAIN(tst_UClass)

#include "tst_UClass.moc"
