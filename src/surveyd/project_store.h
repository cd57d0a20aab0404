#pragma once
// Projects: the company's list, the project record, delete, close, and the
// ownership check every request naming a project passes.

#include "surveyd/columns.h"
#include "surveyd/db.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zerol::surveyd {

// One line of a record, checked: the column it names and the value to store.
struct RecordValue {
    const Column* column;
    Value value;
};

class ProjectStore {
public:
    explicit ProjectStore(DbConnection& c) : m_c(c) {}

    DbRows list(const std::string& company);

    // The owner of the project, or nothing when there is none. With lock
    // (inside a write transaction) the project's rows stay locked until the
    // transaction ends.
    std::optional<std::string> owner(std::int64_t pid, bool lock = false);

    // Stores a "Projects" record for the company and gives the pid: a pid
    // that is empty, 0 or negative makes a new project with the next pid;
    // otherwise the project must be the company's (the caller checks) and
    // its wave row is updated or inserted. The owner is always the company.
    // Runs in its own write transaction.
    std::int64_t save(const std::string& company, const std::vector<RecordValue>& values);

    // Deletes the project's rows (of one wave when given); gives the count.
    std::int64_t remove(std::int64_t pid, std::optional<std::int64_t> wave);

    void close(std::int64_t pid);
    bool isOpen(std::int64_t pid);

private:
    DbConnection& m_c;
};

// The next value of a named sequence; the first draw gives first.
// Never the same value twice, also for concurrent callers and after a
// restart. Inside or outside a transaction.
std::int64_t nextSequence(DbConnection& c, const std::string& name, std::int64_t first);

} // namespace zerol::surveyd
