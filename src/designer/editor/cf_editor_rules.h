#pragma once
// The text rules of the code-frame editor, apart from its widgets: how a
// pasted list becomes code/caption pairs, which code comes next, how codes
// sort, and the duplicate check a commit runs.

#include "widgets/platform_text.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zerol::cfrules {

struct CodeLine {
    QString code; // empty: the next code is given when the line is added
    QString caption;
    bool operator==(const CodeLine&) const = default;
};

// One pair per non-empty line. A leading "(" or "[" goes; leading digits
// followed by a tab, blank, ")", "]", ",", "." or "=" are the code (the
// separator dropped, the rest trimmed is the caption); otherwise the whole
// text is the caption and the code is empty.
std::vector<CodeLine> parsePasted(const QString& text);

// The largest of the codes (texts that are no whole number count as 0)
// plus one, as text.
QString nextCode(const QStringList& codes);

// The order in which rows sort: each row as "%5s" of its trimmed code, "=",
// its caption, compared as text without regard to case; codes of up to
// five digits therefore sort numerically. Equal rows keep their order.
std::vector<int> sortOrder(const std::vector<CodeLine>& rows);

// The codes of "Renumber Down" (1..n) and "Number Up" (n..1).
QStringList renumberedDown(int n);
QStringList numberedUp(int n);

// The first problem of a list of codes, compared pairwise in row order:
// "Code %s is duplicated" (with the first row's code) or the platform's
// invalid-integer message; nothing when every code is a distinct integer.
std::optional<QString> duplicateProblem(const QStringList& codes);

} // namespace zerol::cfrules
