// Renumbering the items and writing the tree links from the list order.

#include "base/format.h"
#include "model/block_start.h"
#include "model/questionnaire.h"

#include <limits>

namespace zerol {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// map[n] for 0 <= n < size; fallback for a number outside the map.
std::int32_t mapped(const std::vector<std::int32_t>& map, std::int64_t n, std::int32_t fallback) {
    if (n < 0 || n >= static_cast<std::int64_t>(map.size())) return fallback;
    return map[static_cast<std::size_t>(n)];
}

// A frame id: negative for a battery; 0 (no frame, or the item's own) when
// it belongs to no item.
std::int32_t mappedFrameId(const std::vector<std::int32_t>& map, std::int32_t id) {
    if (id == 0) return 0;
    if (id < 0)
        return id == std::numeric_limits<std::int32_t>::min()
                   ? 0
                   : -mapped(map, -static_cast<std::int64_t>(id), 0);
    return mapped(map, id, 0);
}

void remapLines(StringList& list, const std::vector<std::int32_t>& map) {
    for (int i = 0; i < list.count(); ++i) {
        const std::string& line = list[i];
        if (line.find('#') == std::string::npos) continue;
        list.setLine(i, remapReferences(line, map));
    }
}

} // namespace

std::string remapReferences(std::string_view text, const std::vector<std::int32_t>& map) {
    if (text.size() <= 1 || text.find('#') == std::string_view::npos) return std::string(text);
    std::string r;
    r.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t hash = text.find('#', i);
        if (hash == std::string_view::npos) {
            r.append(text.substr(i));
            break;
        }
        r.append(text.substr(i, hash - i));
        std::size_t e = hash + 1;
        bool digitsOnly = true;
        while (e < text.size() && (isDigit(text[e]) || text[e] == '*')) {
            if (text[e] == '*') digitsOnly = false;
            ++e;
        }
        std::string_view run = text.substr(hash + 1, e - hash - 1);
        r += '#';
        std::int64_t n = -1;
        // Ten digits or fewer fit the map's index type; longer runs are
        // outside the map anyway.
        if (digitsOnly && !run.empty() && run.size() <= 10) {
            n = 0;
            for (char c : run)
                n = n * 10 + (c - '0');
        }
        if (n >= 0 && n < static_cast<std::int64_t>(map.size()))
            r += intToStr(map[static_cast<std::size_t>(n)]);
        else
            r.append(run);
        i = e;
    }
    return r;
}

void TQuestionnaire::renumber() {
    std::int32_t max = maxNumber();
    if (max < 2) return;
    std::vector<std::int32_t> map(static_cast<std::size_t>(max) + 1, 0);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        std::int32_t n = m_items[i]->Qnumber;
        if (n >= 0) map[static_cast<std::size_t>(n)] = static_cast<std::int32_t>(i) + 1;
    }

    for (std::size_t i = 0; i < m_items.size(); ++i) {
        TQuestion& q = *m_items[i];
        q.setQName(remapReferences(q.QName(), map));
        remapLines(q.QTexts, map);
        // The frame ids in use, resolved before the number changes.
        std::int32_t syncB = q.GetSyncB(), syncC = q.GetSyncC();
        q.SyncB = mappedFrameId(map, syncB);
        q.SyncC = mappedFrameId(map, syncC);
        remapLines(q.ValidB, map);
        remapLines(q.ValidC, map);
        remapLines(q.Options, map);
        if (kind::isBlockStart(q.QType()) || q.QType() == kind::BlockEnd)
            q.FSize = mapped(map, q.FSize, 0);
        q.Qnumber = static_cast<std::int32_t>(i) + 1;
    }

    frames.remapIds([&map](std::int32_t id) { return mappedFrameId(map, id); });
}

void TQuestionnaire::writeTreeLinks() {
    struct Node {
        int parent = -1;
        int firstChild = -1;
        int lastChild = -1;
        int nextSibling = -1;
    };
    const int n = count();
    std::vector<Node> nodes(static_cast<std::size_t>(n));
    auto node = [&nodes](int i) -> Node& { return nodes[static_cast<std::size_t>(i)]; };

    // The list order is the pre-order of the tree: an item after a block
    // start is its first child, an item after a block end follows the block
    // that end closed, any other item follows the one before it.
    for (int i = 0; i < n; ++i) {
        int parent;
        if (i == 0) {
            parent = -1;
        } else {
            const TQuestion& prev = item(i - 1);
            if (kind::isBlockStart(prev.QType()))
                parent = i - 1;
            else if (prev.QType() == kind::BlockEnd && node(i - 1).parent >= 0)
                parent = node(node(i - 1).parent).parent;
            else
                parent = node(i - 1).parent;
        }
        node(i).parent = parent;
        if (parent >= 0) {
            Node& p = node(parent);
            if (p.lastChild >= 0)
                node(p.lastChild).nextSibling = i;
            else
                p.firstChild = i;
            p.lastChild = i;
        }
    }
    // Top-level siblings: each top-level item is followed by the next one.
    int prevTop = -1;
    for (int i = 0; i < n; ++i) {
        if (node(i).parent >= 0) continue;
        if (prevTop >= 0) node(prevTop).nextSibling = i;
        prevTop = i;
    }

    auto numberOf = [this](int i) { return i < 0 ? 0 : item(i).Qnumber; };
    for (int i = 0; i < n; ++i) {
        TQuestion& q = item(i);
        const Node& nd = node(i);
        q.Ord = i + 1;
        q.Parent = numberOf(nd.parent);
        q.First_Child = numberOf(nd.firstChild);
        q.Next_Sibling = numberOf(nd.nextSibling);
        if (!dynamic_cast<TBlockStart*>(&q)) continue;
        if (nd.lastChild < 0) {
            q.setIntOptionValue(opBlockEndOrder, q.Ord);
            continue;
        }
        q.setIntOptionValue(opBlockEndOrder, nd.lastChild + 1);
        // Only a block end takes the block's kind: an unclosed block's last
        // child is an ordinary item whose flags must stay.
        TQuestion& last = item(nd.lastChild);
        if (last.QType() == kind::BlockEnd) last.Flags = q.QType();
    }
}

} // namespace zerol
