// zerol packet dump FILE / zerol packet make JSON_FILE OUT

#include "base/error.h"
#include "base/whole_file.h"
#include "cli/command.h"
#include "cli/packet_json.h"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace zerol::cli {
namespace {

const char* kHelp = R"(Usage: zerol packet dump FILE
       zerol packet make JSON_FILE OUT

dump  prints the dataset packet FILE as JSON on standard output.
make  writes the packet that JSON_FILE describes to OUT.

The JSON holds the field definitions, the auto-increment value and every
record entry of the packet in packet order, change-log entries included:

  {"fields":[{"name":"id","type":3,"size":0,"readOnly":false}, ...],
   "autoInc":1,
   "records":[{"state":0,"updateOrder":null,"values":[1, ...]},
              {"state":4,"updateOrder":0,"values":[2, ...]}, ...]}

type is the field type code (1 text, 2 16-bit integer, 3 32-bit integer,
4 16-bit unsigned, 5 Boolean, 6 float, 7 currency, 8 BCD, 9 date, 10 time,
11 date-time, 12 bytes, 13 variable bytes, 14 auto-increment, 15 blob,
16 memo, 17 graphic, 23 fixed text, 24 wide text, 25 64-bit integer,
37 formatted BCD, 38 fixed wide text, 39 wide memo). size is the declared
length of text fields.

state is the entry's row state: 0 a plain record, or the bits 1 old values,
2 deleted, 4 inserted, 8 changed; updateOrder is the number of its
change-log entry, null for state 0.

values hold one value per field: a number for the integer, float, date and
time types (dates as the day number, BCD as the stored integer, the value
times 10000), true or false for a Boolean, a string for the text types,
memo and wide memo, {"hex":"..."} for bytes, blobs, graphics, formatted BCD,
other type codes and text that is not valid UTF-8, and null for a null
field. {"hex"} is accepted for any field as its raw value.

Exit status: 0 done, 2 bad arguments or a file that is not a valid packet
or JSON (the reason on standard error), 1 a file that cannot be read or
written.
)";

// Reports errno from the failed read or write, so it must be called right after the failing call
// while errno still holds that failure.
int cannot(const std::string& what, const std::string& path) {
    std::cerr << "zerol packet: cannot " << what << " " << path << ": " << std::strerror(errno)
              << "\n";
    return 1;
}

// The first argument picks the action, and each action checks its exact argument count before
// touching any file.
int run(const Args& args) {
    if (args.empty()) return usageError("packet", "dump or make expected");
    if (args[0] == "dump") {
        if (args.size() != 2) return usageError("packet", "dump takes one FILE");
        std::string bytes;
        if (!readWholeFile(args[1], bytes)) return cannot("read", args[1]);
        // A packet that does not decode gives exit 2; a file that cannot be read gives exit 1.
        try {
            // Output is written only once the whole JSON text is built, so a bad packet prints
            // nothing on standard output.
            std::cout << packetToJson(bytes);
        } catch (const Error& e) {
            std::cerr << "zerol packet: " << args[1] << ": " << e.what() << "\n";
            return 2;
        }
        // A failed write to standard output gives exit 1.
        return std::cout.good() ? 0 : 1;
    }
    if (args[0] == "make") {
        if (args.size() != 3) return usageError("packet", "make takes JSON_FILE and OUT");
        std::string text;
        // The JSON file is read as raw bytes; packetFromJson does the parsing and validation.
        if (!readWholeFile(args[1], text)) return cannot("read", args[1]);
        std::string packet;
        try {
            packet = packetFromJson(text);
        } catch (const Error& e) {
            std::cerr << "zerol packet: " << args[1] << ": " << e.what() << "\n";
            return 2;
        }
        // OUT is replaced only after the packet is fully built, so JSON that fails to convert
        // leaves an existing OUT as it was.
        return writeWholeFile(args[2], packet) ? 0 : cannot("write", args[2]);
    }
    return usageError("packet", "unknown action \"" + args[0] + "\"");
}

// Registers the command under "packet" during static initialisation.
const Registration reg{"packet", "Dump a dataset packet as JSON, or make one from JSON", kHelp,
                       run};

} // namespace
} // namespace zerol::cli
