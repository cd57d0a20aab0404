#pragma once
// The dataset packet: the binary form in which every table travels between
// designer and server ("BinBufDataSet", version 20).

#include "base/mem_table.h"

#include <string>
#include <string_view>

namespace zerol {

// Replaces the table's fields and content with those of the packet.
// Throws ReadError ("The data-stream format is not recognized", or a message
// saying at which byte the packet ends early); the table is left closed and
// empty after a failed load.
void loadFromPacket(MemTable& table, std::string_view bytes);

// The table's fields, records and change log as a packet; the table stays
// as it was.
std::string saveToPacket(const MemTable& table);

} // namespace zerol
