#pragma once
// A map from integer to text that keeps its entries in the order they were
// added (the kind selector's captions, code lists shown in pickers).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zerol {

class TDisplayList {
public:
    using Entry = std::pair<std::int32_t, std::string>;

    // Adds key=text at the end; lookups find the first entry of a key.
    void add(std::int32_t key, std::string text) { m_entries.emplace_back(key, std::move(text)); }

    bool contains(std::int32_t key) const { return indexOf(key) >= 0; }
    int indexOf(std::int32_t key) const {
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].first == key) return static_cast<int>(i);
        return -1;
    }
    // The text of key; empty when absent.
    std::string value(std::int32_t key) const {
        int i = indexOf(key);
        return i < 0 ? std::string() : m_entries[static_cast<std::size_t>(i)].second;
    }

    int count() const { return static_cast<int>(m_entries.size()); }
    const Entry& at(int i) const { return m_entries.at(static_cast<std::size_t>(i)); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    void clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
};

} // namespace zerol
