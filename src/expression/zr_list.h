#pragma once
// TzrList: a sorted set of 32-bit integers.
//
// It is kept as sorted, disjoint, non-adjacent runs of consecutive integers,
// so that a list written as [1..2000000000] costs two numbers rather than two
// billion entries; every set operation works on runs.

#include <cstdint>
#include <string>
#include <vector>

namespace zerol {

struct TzrValue;

class TzrList {
public:
    struct Run {
        std::int32_t low;
        std::int32_t high;
        bool operator==(const Run&) const = default;
    };

    // A list of these runs, in any order, overlapping or not.
    static TzrList fromRuns(std::vector<Run> runs);

    void add(std::int32_t key) { addRange(key, key); }
    void remove(std::int32_t key);
    bool contains(std::int32_t key) const;
    // Number of integers held (a list can hold all 2^32 of them).
    std::int64_t count() const;
    // The index-th integer in ascending order; index must be below count().
    std::int32_t key(std::int64_t index) const;
    void clear() { m_runs.clear(); }
    bool empty() const { return m_runs.empty(); }

    // Every integer from low to high; nothing when high is below low.
    void addRange(std::int32_t low, std::int32_t high);
    // An integer adds itself, a list its integers, a range its span; any
    // other kind of value adds nothing.
    void addValue(const TzrValue& value);

    TzrList unionWith(const TzrList& other) const;
    TzrList difference(const TzrList& other) const; // in this, not in other
    TzrList intersection(const TzrList& other) const;
    bool intersects(const TzrList& other) const;
    bool isSubsetOf(const TzrList& other) const;

    bool operator==(const TzrList& other) const { return m_runs == other.m_runs; }

    // Ascending, runs collapsed: 1, 2, 3, 5, 7, 8 gives "1..3,5,7..8".
    std::string ToString() const;

    const std::vector<Run>& runs() const { return m_runs; }

private:
    // Appends a run that starts after every run held, joining an adjacent one.
    void appendRun(std::int32_t low, std::int32_t high);

    std::vector<Run> m_runs;
};

} // namespace zerol
