#pragma once
// A project's questionnaire: definition rows, code frames, code options
// and translations.

#include "surveyd/catalogue.h"
#include "surveyd/project_store.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zerol::surveyd {

class QuestionnaireStore {
public:
    explicit QuestionnaireStore(DbConnection& c) : m_c(c) {}

    // The project's rows of the table in stored order, one value per column.
    DbRows rows(const UploadTable& table, std::int64_t pid);

    // Replaces the project's rows of the table by rows (one value per column
    // of the table, already checked), numbered in their order. Call inside
    // a write transaction.
    void replace(const UploadTable& table, std::int64_t pid,
                 const std::vector<std::vector<Value>>& rows);

    // Copies the three questionnaire tables of from over those of to.
    // Call inside a write transaction.
    void copy(std::int64_t from, std::int64_t to);

    DbRows texts(std::int64_t pid);
    // Update or insert of one translation row; gives the stored row's value
    // of the column named returning ("" for none).
    std::string saveText(std::int64_t pid, const std::vector<RecordValue>& values,
                         const Column* returning);

    // The code frame's text ("code=caption" lines joined by CR LF): the
    // translation of the language when there is one, else the stored frame.
    std::string codeFrameText(std::int64_t pid, std::int32_t cfid, std::int32_t qindex,
                              const std::string& lang);

private:
    DbConnection& m_c;
};

} // namespace zerol::surveyd
