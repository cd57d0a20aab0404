/*
 * Holds a set of 32-bit integers as a vector of closed runs, kept sorted by low and neither
 * overlapping nor adjacent. Single edits and lookups find their run by binary search. Union,
 * difference, intersection and the subset tests walk two run vectors in one merged pass. Widths
 * and the tests at run edges use 64 bits, so runs that reach the int32 limits do not overflow.
 */
#include "expression/zr_list.h"

#include "expression/zr_value.h"

#include <algorithm>
#include <stdexcept>

namespace zerol {

namespace {

using Run = TzrList::Run;

// A run spanning the whole int32 range is 2^32 wide, which needs 64 bits.
std::int64_t width(const Run& r) { return std::int64_t{r.high} - r.low + 1; }

// Runs a and b touch or overlap, so that they merge into one.
bool joins(const Run& a, std::int32_t nextLow) { return std::int64_t{nextLow} <= std::int64_t{a.high} + 1; }

} // namespace

void TzrList::appendRun(std::int32_t low, std::int32_t high) {
    // Callers append in ascending order of low. Example: with runs [1..3], appending 4..6 passes
    // the test (4 <= 3+1), so the run becomes [1..6].
    if (!m_runs.empty() && joins(m_runs.back(), low)) {
        m_runs.back().high = std::max(m_runs.back().high, high);
        return;
    }
    m_runs.push_back({low, high});
}

TzrList TzrList::fromRuns(std::vector<Run> runs) {
    // Runs are sorted so that appendRun only ever sees ascending lows. Inverted runs are dropped.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.low < b.low; });
    TzrList out;
    out.m_runs.reserve(runs.size());
    for (const Run& r : runs)
        if (r.low <= r.high) out.appendRun(r.low, r.high);
    return out;
}

void TzrList::addRange(std::int32_t low, std::int32_t high) {
    if (high < low) return;
    // First run that ends at or after low - 1: the first one the new run may touch.
    auto first = std::lower_bound(m_runs.begin(), m_runs.end(), low, [](const Run& r, std::int32_t v) {
        return std::int64_t{r.high} + 1 < v;
    });
    auto last = first;
    while (last != m_runs.end() && std::int64_t{last->low} <= std::int64_t{high} + 1) {
        low = std::min(low, last->low);
        high = std::max(high, last->high);
        ++last;
    }
    // No existing run touches the new one, and inserting at first keeps the order.
    if (first == last) {
        m_runs.insert(first, Run{low, high});
        return;
    }
    *first = {low, high};
    m_runs.erase(first + 1, last);
}

void TzrList::remove(std::int32_t key) {
    auto it = std::lower_bound(m_runs.begin(), m_runs.end(), key,
                               [](const Run& r, std::int32_t v) { return r.high < v; });
    // The run found is the first one ending at or after key; if it starts above key, key is
    // absent.
    if (it == m_runs.end() || it->low > key) return;
    if (it->low == key && it->high == key) {
        m_runs.erase(it);
    } else if (it->low == key) {
        // key+1 cannot overflow here, because the run goes on past key. Likewise key-1 below
        // cannot underflow, because the run starts before key.
        it->low = key + 1;
    } else if (it->high == key) {
        it->high = key - 1;
    } else {
        // This splits a run around key: [1..5] minus 3 becomes [1..2],[4..5].
        Run upper{key + 1, it->high};
        it->high = key - 1;
        m_runs.insert(it + 1, upper);
    }
}

bool TzrList::contains(std::int32_t key) const {
    auto it = std::lower_bound(m_runs.begin(), m_runs.end(), key,
                               [](const Run& r, std::int32_t v) { return r.high < v; });
    return it != m_runs.end() && it->low <= key;
}

std::int64_t TzrList::count() const {
    std::int64_t n = 0;
    for (const Run& r : m_runs) n += width(r);
    return n;
}

// Returns the index-th member in ascending order. Example: runs [1..3],[10..11] and index 4 gives
// 4-3=1 and then 10+1=11. A negative index or one of count() or more throws out_of_range.
std::int32_t TzrList::key(std::int64_t index) const {
    if (index >= 0) {
        for (const Run& r : m_runs) {
            if (index < width(r)) return static_cast<std::int32_t>(r.low + index);
            index -= width(r);
        }
    }
    throw std::out_of_range("TzrList index out of range");
}

void TzrList::addValue(const TzrValue& value) {
    switch (value.Kind) {
    case TokenTypes::IntValue:
        add(value.intValue());
        break;
    case TokenTypes::ValList:
        // Kinds other than these three are ignored. An empty list copies the other list's runs as
        // they are.
        if (empty()) {
            m_runs = value.list().m_runs;
        } else {
            *this = unionWith(value.list());
        }
        break;
    case TokenTypes::RANGE:
        addRange(value.rangeLow(), value.rangeHigh());
        break;
    default:
        break;
    }
}

TzrList TzrList::unionWith(const TzrList& other) const {
    TzrList out;
    out.m_runs.reserve(m_runs.size() + other.m_runs.size());
    auto a = m_runs.begin();
    auto b = other.m_runs.begin();
    // The runs are taken by ascending low from either side, and appendRun merges any that touch.
    while (a != m_runs.end() || b != other.m_runs.end()) {
        bool takeA = b == other.m_runs.end() || (a != m_runs.end() && a->low <= b->low);
        const Run& r = takeA ? *a++ : *b++;
        out.appendRun(r.low, r.high);
    }
    return out;
}

TzrList TzrList::difference(const TzrList& other) const {
    TzrList out;
    auto b = other.m_runs.begin();
    for (const Run& r : m_runs) {
        std::int64_t low = r.low;
        while (b != other.m_runs.end() && b->high < low) ++b;
        // Example: [1..10] minus [3..4],[8..20] gives [1..2] and then [5..7]. After that low is
        // 21, beyond 10, so nothing is left.
        for (auto c = b; c != other.m_runs.end() && c->low <= r.high; ++c) {
            if (c->low > low) out.m_runs.push_back({static_cast<std::int32_t>(low), c->low - 1});
            low = std::int64_t{c->high} + 1;
            if (low > r.high) break;
        }
        if (low <= r.high) out.m_runs.push_back({static_cast<std::int32_t>(low), r.high});
    }
    return out;
}

TzrList TzrList::intersection(const TzrList& other) const {
    TzrList out;
    auto a = m_runs.begin();
    auto b = other.m_runs.begin();
    while (a != m_runs.end() && b != other.m_runs.end()) {
        std::int32_t low = std::max(a->low, b->low);
        std::int32_t high = std::min(a->high, b->high);
        if (low <= high) out.m_runs.push_back({low, high});
        // The run that ends first is advanced, because it cannot overlap any later run of the
        // other list.
        if (a->high < b->high) ++a; else ++b;
    }
    return out;
}

bool TzrList::intersects(const TzrList& other) const {
    auto a = m_runs.begin();
    auto b = other.m_runs.begin();
    while (a != m_runs.end() && b != other.m_runs.end()) {
        if (std::max(a->low, b->low) <= std::min(a->high, b->high)) return true;
        if (a->high < b->high) ++a; else ++b;
    }
    return false;
}

bool TzrList::isSubsetOf(const TzrList& other) const {
    auto b = other.m_runs.begin();
    for (const Run& r : m_runs) {
        while (b != other.m_runs.end() && b->high < r.low) ++b;
        // Runs are non-adjacent, so one run of other must hold all of r.
        if (b == other.m_runs.end() || b->low > r.low || b->high < r.high) return false;
    }
    return true;
}

// Runs [1..3],[7..7] print as "1..3,7", and an empty list prints as an empty string.
std::string TzrList::ToString() const {
    std::string out;
    for (const Run& r : m_runs) {
        if (!out.empty()) out += ',';
        out += std::to_string(r.low);
        if (r.high != r.low) {
            out += "..";
            out += std::to_string(r.high);
        }
    }
    return out;
}

} // namespace zerol
