/*
 * Exercises TzrList, a set of integers kept as sorted runs of adjacent values. The tests cover
 * adding and removing single keys and ranges, indexing by position, set algebra between two lists,
 * the full 32-bit range, and adding from each kind of TzrValue. ToString shows each run as
 * "low..high", or as the single value when low equals high, with runs separated by commas.
 */
#include "expression/zr_list.h"

#include "expression/zr_value.h"

#include <gtest/gtest.h>

#include <climits>

namespace zerol {
namespace {

// Builds a list from (low, high) pairs through addRange, so pairs that touch or overlap merge into
// one run.
TzrList listOf(std::initializer_list<std::pair<int, int>> runs) {
    TzrList l;
    for (auto [low, high] : runs) l.addRange(low, high);
    return l;
}

TEST(TzrList, KeepsSortedUniqueIntegersAsRuns) {
    TzrList l;
    // The second 2 is a duplicate and adds nothing, which leaves six keys. key(i) counts across
    // runs in ascending order (1,2,3,5,7,8), so key(3) is 5 and key(6) is past the end.
    for (int k : {7, 1, 3, 2, 5, 8, 2}) l.add(k);
    EXPECT_EQ(l.ToString(), "1..3,5,7..8");
    EXPECT_EQ(l.count(), 6);
    EXPECT_EQ(l.key(0), 1);
    EXPECT_EQ(l.key(3), 5);
    EXPECT_EQ(l.key(5), 8);
    EXPECT_THROW(l.key(6), std::out_of_range);
    EXPECT_TRUE(l.contains(5));
    EXPECT_FALSE(l.contains(4));

    l.addRange(4, 4); // fills the gap, joining three runs
    EXPECT_EQ(l.ToString(), "1..5,7..8");
    l.addRange(9, 3); // high below low adds nothing
    EXPECT_EQ(l.ToString(), "1..5,7..8");
    // A range that covers every run replaces them all with one run.
    l.addRange(0, 20);
    EXPECT_EQ(l.ToString(), "0..20");

    // Removing 10 splits the run in two, and removing 0 and 20 trims its ends. 10 a second time
    // and 99 are not members, so removing them changes nothing.
    for (int k : {0, 10, 20, 10, 99}) l.remove(k);
    EXPECT_EQ(l.ToString(), "1..9,11..19");
    EXPECT_EQ(TzrList().ToString(), "");
    EXPECT_TRUE(TzrList().empty());
}

TEST(TzrList, SetOperations) {
    TzrList a = listOf({{1, 5}, {10, 12}});
    TzrList b = listOf({{4, 10}, {20, 20}});
    EXPECT_EQ(a.unionWith(b).ToString(), "1..12,20");
    EXPECT_EQ(a.difference(b).ToString(), "1..3,11..12");
    EXPECT_EQ(b.difference(a).ToString(), "6..9,20");
    EXPECT_EQ(a.intersection(b).ToString(), "4..5,10");
    EXPECT_TRUE(a.intersects(b));
    EXPECT_FALSE(a.intersects(listOf({{6, 9}})));
    EXPECT_TRUE(listOf({{2, 3}, {11, 11}}).isSubsetOf(a));
    EXPECT_FALSE(listOf({{5, 6}}).isSubsetOf(a));
    EXPECT_TRUE(TzrList().isSubsetOf(a));
    // Equality compares members, not how the list was built: 1..2 and 3 join into the single run
    // 1..3.
    EXPECT_EQ(listOf({{1, 2}, {3, 3}}), listOf({{1, 3}}));
}

TEST(TzrList, WholeIntegerRange) {
    TzrList all = listOf({{INT_MIN, INT_MAX}});
    // The count is 2^32, which does not fit in an int, and key takes a 64-bit position: the last
    // position, 2^32-1, gives INT_MAX.
    EXPECT_EQ(all.count(), 4294967296LL);
    EXPECT_EQ(all.key(4294967295LL), INT_MAX);
    all.remove(INT_MIN);
    all.remove(INT_MAX);
    EXPECT_EQ(all.ToString(), std::to_string(INT_MIN + 1) + ".." + std::to_string(INT_MAX - 1));
    // Taking away INT_MIN..0 and INT_MAX leaves 1..INT_MAX-1, with no overflow at either end.
    EXPECT_EQ(listOf({{INT_MIN, INT_MAX}}).difference(listOf({{INT_MIN, 0}, {INT_MAX, INT_MAX}})).ToString(),
              "1.." + std::to_string(INT_MAX - 1));
}

TEST(TzrList, AddsValuesByKind) {
    TzrList l;
    l.addValue(TzrValue::integer(3));
    l.addValue(TzrValue::range(5, 6));
    l.addValue(TzrValue::list(std::make_shared<TzrList>(listOf({{8, 8}}))));
    // Neither the string "9" nor the boolean adds a code. The list value adds its members, so only
    // 3, 5..6 and 8 end up in the list.
    l.addValue(TzrValue::string("9"));
    l.addValue(TzrValue::boolean(true));
    EXPECT_EQ(l.ToString(), "3,5..6,8");
}

} // namespace
} // namespace zerol
