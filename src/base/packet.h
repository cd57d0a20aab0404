#pragma once
// The dataset packet: the binary form in which every table travels between
// designer and server ("BinBufDataSet", version 20).

#include "base/mem_table.h"

#include <string>
#include <string_view>

namespace zerol {

// Replaces the table's fields and content with those of the packet, and
// leaves it open on its first record. The older identifier "BinBufDataset"
// (no version byte) is read too. Texts longer than their field are cut to
// its size, as the platform reads them.
// Throws ReadError: "The data-stream format is not recognized" for another
// identifier (with the reason after a colon for another version or a change
// log that cannot be), or "Stream read error: the packet ends at byte N,
// inside ..." for a packet cut short. After a failed load the table is as
// it was before.
void loadFromPacket(MemTable& table, std::string_view bytes);

// The table's fields, records and change log as a packet, records in the
// current index order (filter ignored), each preceded by its change-log
// entries; a pending edit is not included. The table stays as it was.
std::string saveToPacket(const MemTable& table);

} // namespace zerol
