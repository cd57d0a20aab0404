#pragma once
// A dataset packet as JSON, entry by entry, and back:
//
//   {"fields":[{"name":..,"type":..,"size":..,"readOnly":..}],
//    "autoInc":N,
//    "records":[{"state":S,"updateOrder":N or null,"values":[...]}]}
//
// Records are every entry of the packet in packet order, change-log entries
// included. Values: JSON numbers for the integer, float, date and time
// types (dates as the day number, BCD as the stored 64-bit integer),
// true/false for Booleans, strings for the text types, memo and wide memo,
// {"hex":".."} for bytes, blobs, graphics, formatted BCD, other type codes
// and text that is not valid UTF-8 (and for a name that is not), null for a
// null field. {"hex"} is accepted for any field as its raw value.

#include <string>
#include <string_view>

namespace zerol::cli {

// Throws ReadError when the packet is not readable.
std::string packetToJson(std::string_view packet);

// Throws Error saying which part of the JSON is wrong.
std::string packetFromJson(std::string_view json);

} // namespace zerol::cli
