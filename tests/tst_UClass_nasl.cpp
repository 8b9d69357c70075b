/*
 * Checks TMnoj_nasl, the class derived from TMnoj that adds Intersection. The tests establish the
 * relation between the two classes, then that a new object starts like its base, that Intersection
 * depends on its two arguments alone, and that Union answers as in the base.
 */
#include "UClass_nasl.h"

#include "SetFormat.h"

#include <QTest>

#include <cstring>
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

class tst_UClass_nasl : public QObject
{
    Q_OBJECT

private slots:
    void isASetClass();
    void freshObject();
    void intersection_data();
    void intersection();
    void answersUnionAsItsBase();
};

void tst_UClass_nasl::isASetClass()
{
    static_assert(std::is_base_of_v<TMnoj, TMnoj_nasl>);
    // Without virtual functions a call is bound by the static type, and there is no virtual
    // destructor, so a TMnoj_nasl must not be deleted through a TMnoj pointer.
    static_assert(!std::is_polymorphic_v<TMnoj_nasl>);
}

void tst_UClass_nasl::freshObject()
{
    const TMnoj_nasl set;
    std::int32_t count = 0;
    TElementSet elements = EmptySet;
    set.GetData(count, elements);
    QCOMPARE(count, 1);
    QCOMPARE(elements, DefaultSet);
}

void tst_UClass_nasl::intersection_data()
{
    QTest::addColumn<TElementSet>("a");
    QTest::addColumn<TElementSet>("b");
    QTest::addColumn<TElementSet>("common");

    QTest::newRow("overlapping sets") << Of({1, 2, 3}) << Of({2, 3, 4}) << Of({2, 3});
    QTest::newRow("no common member") << Of({1, 3}) << Of({2, 4}) << EmptySet;
    QTest::newRow("a set with itself, hidden positions included")
        << Of({0, 100, 101, 103}) << Of({0, 100, 101, 103}) << Of({0, 100, 101, 103});
    QTest::newRow("anything with the empty set") << Of({5, 100}) << EmptySet << EmptySet;
}

void tst_UClass_nasl::intersection()
{
    QFETCH(TElementSet, a);
    QFETCH(TElementSet, b);
    QFETCH(TElementSet, common);

    TMnoj_nasl set;
    // Empties the object's own set: if it took part in the intersection, the first row would give
    // {} instead of {2, 3}.
    set.Fill(9, true, 0);
    QCOMPARE(set.Intersection(a, b), common);

    // The object's own fields take no part.
    std::int32_t count = 0;
    // Starts as {100}, so that the empty set expected below must come from GetData.
    TElementSet elements = DefaultSet;
    set.GetData(count, elements);
    QCOMPARE(count, 9);
    QCOMPARE(elements, EmptySet);
}

void tst_UClass_nasl::answersUnionAsItsBase()
{
    const TMnoj base;
    const TMnoj_nasl derived;
    const TElementSet a = Of({1, 2, 102});
    const TElementSet b = Of({2, 3});
    QCOMPARE(derived.Union(a, b), base.Union(a, b));
    QCOMPARE(derived.Union(a, b), Of({1, 2, 3, 102}));
}

QTEST_APPLESS_MAIN(tst_UClass_nasl)

#include "tst_UClass_nasl.moc"
