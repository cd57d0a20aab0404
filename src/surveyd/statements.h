#pragma once
// The statements "GetQuery" and "ExecQuery" accept: only those the designer
// sends, recognised after blanks and letter case are normalised, each run
// as a fixed statement of this server with its parameters bound.

#include <string>
#include <string_view>
#include <vector>

namespace zerol::surveyd {

enum class StatementId { Messages, OpenQuestionList, RestoreKeycode };

struct KnownStatement {
    StatementId id;
    std::string_view text;                // normalised form
    std::vector<std::string_view> params; // lower case, in order
    bool givesRows;                       // for "GetQuery"; else "ExecQuery"
};

// Lower-cases ASCII letters, turns every run of blanks and control
// characters into one blank, drops blanks next to "(", ")", "," and ";"
// and at both ends, and drops a final ";".
std::string normalizeStatement(std::string_view sql);

// The statement the text stands for, or null.
const KnownStatement* recognizeStatement(std::string_view sql);

} // namespace zerol::surveyd
