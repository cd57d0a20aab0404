/*
 * Text rules of the code-frame editor, free of widgets. They split pasted text into code/caption
 * pairs, pick the next numeric code, compute a stable case-insensitive sort order over padded
 * codes, produce 1..n and n..1 numberings, and find the first duplicate or non-integer code. Each
 * is a plain function on strings; nothing is shared between them.
 */
#include "editor/cf_editor_rules.h"

#include "base/error.h"
#include "base/format.h"

#include <algorithm>
#include <numeric>

namespace zerol::cfrules {

using namespace Qt::StringLiterals;

std::vector<CodeLine> parsePasted(const QString& text) {
    std::vector<CodeLine> out;
    QString all = text;
    all.replace(u"\r\n"_s, u"\n"_s);
    // A lone CR also breaks a line, after CRLF pairs have been merged.
    all.replace(u'\r', u'\n');
    for (const QString& raw : all.split(u'\n')) {
        QString line = trimmed(raw);
        if (line.isEmpty()) continue;
        // Only one leading bracket is dropped; a line holding nothing else is skipped.
        if (line.front() == u'(' || line.front() == u'[') line.remove(0, 1);
        if (line.isEmpty()) continue;
        qsizetype digits = 0;
        while (digits < line.size() && line[digits] >= u'0' && line[digits] <= u'9')
            ++digits;
        static const QString separators = u"\t )],.="_s;
        // Digits count as the code only when a separator follows. "(12) Red" gives code "12" and
        // caption "Red", "=Red" gives an empty code, and "12" alone is taken as a caption.
        if (digits < line.size() && separators.contains(line[digits])) {
            out.push_back({line.left(digits), trimmed(line.mid(digits + 1))});
        } else {
            out.push_back({QString(), line});
        }
    }
    return out;
}

QString nextCode(const QStringList& codes) {
    std::int64_t largest = 0;
    for (const QString& c : codes) {
        std::int32_t n = 0;
        // Non-numbers count as 0, so "a", "5" gives "6" and an empty list gives "1". The 64-bit
        // maximum keeps the largest 32-bit value plus one from overflowing.
        if (!tryStrToInt(c.toStdString(), n)) n = 0;
        largest = std::max<std::int64_t>(largest, n);
    }
    return QString::number(largest + 1);
}

std::vector<int> sortOrder(const std::vector<CodeLine>& rows) {
    std::vector<QString> keys;
    keys.reserve(rows.size());
    for (const CodeLine& r : rows)
        keys.push_back(trimmed(r.code).rightJustified(5, u' ') + u'=' + r.caption);
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)],
                                                         Qt::CaseInsensitive) < 0;
    });
    return order;
}

QStringList renumberedDown(int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QString::number(i);
    return out;
}

QStringList numberedUp(int n) {
    QStringList out;
    for (int i = n; i >= 1; --i)
        out << QString::number(i);
    return out;
}

std::optional<QString> duplicateProblem(const QStringList& codes) {
    std::vector<std::optional<std::int32_t>> values(static_cast<std::size_t>(codes.size()));
    auto valueOf = [&](int i) {
        auto& v = values[static_cast<std::size_t>(i)];
        // Each code is converted once, on first use. A code that is not an integer throws
        // ConvertError, whose message becomes the result.
        if (!v) v = strToInt(codes[i].toStdString());
        return *v;
    };
    try {
        for (int i = 0; i < codes.size(); ++i)
            for (int j = i + 1; j < codes.size(); ++j)
                if (valueOf(i) == valueOf(j)) return u"Code %1 is duplicated"_s.arg(codes[i]);
        // A single code is converted too, so that it cannot slip through.
        for (int i = 0; i < codes.size(); ++i)
            valueOf(i);
    } catch (const ConvertError& e) {
        return QString::fromStdString(e.what());
    }
    return std::nullopt;
}

} // namespace zerol::cfrules
