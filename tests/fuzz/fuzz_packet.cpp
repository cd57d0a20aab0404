// Any bytes given to the packet reader either load or are refused with
// ReadError; what loads saves to a packet that loads to the same table and
// saves to the same bytes again.

#include "base/error.h"
#include "base/packet.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace zerol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemTable table;
    try {
        loadFromPacket(table, std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const ReadError&) {
        return 0;
    }
    // Every value of every record can be read and shown.
    for (table.first(); !table.eof(); table.next())
        for (int i = 0; i < table.fieldCount(); ++i) {
            Field f = table.field(i);
            (void)f.asString();
            (void)f.oldValue();
        }
    const std::string saved = saveToPacket(table);
    MemTable again;
    loadFromPacket(again, saved); // must not throw
    if (saveToPacket(again) != saved || again.recordCount() != table.recordCount()) std::abort();
    return 0;
}
