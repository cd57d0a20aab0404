// Any text given to the CSV reader either loads or is refused with
// ReadError; what loads saves to CSV that loads to the same table.

#include "base/csv_table.h"
#include "base/error.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace zerol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemTable table;
    try {
        loadFromCsv(table, std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const ReadError&) {
        return 0;
    }
    const std::string saved = saveToCsv(table);
    MemTable again;
    loadFromCsv(again, saved); // must not throw
    if (saveToCsv(again) != saved || again.recordCount() != table.recordCount() ||
        again.fieldCount() != table.fieldCount())
        std::abort();
    return 0;
}
