// zerol qnnr dump QDEF OPTS / zerol qnnr save QDEF OPTS OUT_QDEF OUT_FRAMES OUT_OPTS [--renumber]

#include "base/error.h"
#include "base/mem_table.h"
#include "base/packet.h"
#include "base/whole_file.h"
#include "cli/command.h"
#include "model/questionnaire.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sstream>

namespace zerol::cli {
namespace {

const char* kHelp = R"(Usage: zerol qnnr dump QDEF OPTS
       zerol qnnr save QDEF OPTS OUT_QDEF OUT_FRAMES OUT_OPTS [--renumber]

QDEF is a question-definition packet and OPTS a code-options packet, as the
survey server hands them over; together they are one project's
questionnaire.

dump  prints one line per item, in questionnaire order:
        number<TAB>kind<TAB>class<TAB>node text
      then one line per code frame, in id order:
        frame<TAB>id<TAB>code=caption lines
      Line breaks inside a text are written as the two characters \n.

save  loads the questionnaire and writes its three tables as packets:
      OUT_QDEF the question definitions, OUT_FRAMES the code frames,
      OUT_OPTS the code options. With --renumber the items are first
      numbered 1, 2, 3, ... in questionnaire order (every reference
      follows) and their tree links are rewritten from that order, so the
      saved questionnaire loads again whole.

Exit status: 0 done, 2 bad arguments or a file that is not a valid packet
or questionnaire (the reason on standard error), 1 a file that cannot be
read or written.
)";

// A failure with its exit code, reported once by run().
struct Failure {
    // The exit code run returns: 1 when a file cannot be read or written, 2 for content that does
    // not load or save.
    int code;
    // The text printed after "zerol qnnr: "; it already names the path where one applies.
    std::string message;
};

// Throws a Failure with code 1 and the errno text when the file cannot be read, so callers need no
// return check.
std::string readFile(const std::string& path) {
    std::string bytes;
    if (!readWholeFile(path, bytes))
        throw Failure{1, "cannot read " + path + ": " + std::strerror(errno)};
    return bytes;
}

void writeFile(const std::string& path, const std::string& bytes) {
    if (!writeWholeFile(path, bytes))
        throw Failure{1, "cannot write " + path + ": " + std::strerror(errno)};
}

// Content errors from loadFromPacket become a Failure with code 2, prefixed by the path; read
// errors stay code 1 from readFile.
void loadPacket(MemTable& table, const std::string& path) {
    std::string bytes = readFile(path);
    try {
        loadFromPacket(table, bytes);
    } catch (const Error& e) {
        throw Failure{2, path + ": " + e.what()};
    }
}

// Line breaks of a text as the two characters backslash and n.
std::string oneLine(std::string_view text) {
    std::string r;
    r.reserve(text.size());
    // A "\r\n" pair counts as one break, because the index skips the "\n" that follows a "\r". So
    // "a\r\nb" gets one escape, while a lone "\r" or "\n" each give one.
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            r += "\\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            r += c;
        }
    }
    return r;
}

// Keeps the two tables beside the questionnaire built from them, so save can write back into the
// same tables, with the fields they were read with.
struct Loaded {
    MemTable qdef, options;
    TQuestionnaire qnnr{""};
};

// Both packets must be loaded before the questionnaire, because its load reads them. Every failure
// is thrown on to run as a Failure.
void load(Loaded& l, const std::string& qdefPath, const std::string& optionsPath) {
    loadPacket(l.qdef, qdefPath);
    loadPacket(l.options, optionsPath);
    try {
        l.qnnr.load(l.qdef, &l.options);
    } catch (const Error& e) {
        throw Failure{2, qdefPath + ": " + e.what()};
    }
    // The project is the one the rows name.
    l.qnnr.projectId = l.qnnr.QnnrDefaults->project_id;
    // When the defaults name no project, the first item's project id is used; with no items the id
    // stays empty.
    if (l.qnnr.projectId.empty() && l.qnnr.count() > 0) l.qnnr.projectId = l.qnnr[0].project_id;
}

int dump(const Args& args) {
    // args[0] is the action word, so three arguments mean the action plus two paths.
    if (args.size() != 3) return usageError("qnnr", "dump takes QDEF and OPTS");
    Loaded l;
    load(l, args[1], args[2]);
    std::ostringstream out;
    // Items are printed in the questionnaire's index order; frames follow in the map's iteration
    // order.
    for (int i = 0; i < l.qnnr.count(); ++i) {
        const TQuestion& q = l.qnnr[i];
        out << q.Qnumber << '\t' << q.QType() << '\t' << q.className() << '\t'
            << oneLine(q.NodeText()) << '\n';
    }
    for (const auto& [id, frame] : l.qnnr.frames)
        out << "frame\t" << id << '\t' << oneLine(frame->text()) << '\n';
    // Everything is gathered in a string stream and written in one go; a failed write to standard
    // output gives exit 1.
    std::cout << out.str();
    return std::cout.good() ? 0 : 1;
}

int save(const Args& args) {
    Args files;
    bool renumber = false;
    // The loop starts at 1 to skip the action word; "--renumber" may appear anywhere among the
    // paths.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--renumber")
            renumber = true;
        else if (args[i].starts_with("--"))
            return usageError("qnnr", "unknown option " + args[i]);
        else
            files.push_back(args[i]);
    }
    if (files.size() != 5)
        return usageError("qnnr", "save takes QDEF OPTS OUT_QDEF OUT_FRAMES OUT_OPTS");
    Loaded l;
    load(l, files[0], files[1]);
    // Renumbering comes first, because the tree links are then rewritten from the new order.
    if (renumber) {
        l.qnnr.renumber();
        l.qnnr.writeTreeLinks();
    }
    // The definitions and options keep the fields they were read with.
    MemTable frames;
    // save writes into the loaded definition and option tables plus a fresh frames table; its
    // errors become Failure code 2.
    try {
        l.qnnr.save(&l.qdef, &frames, &l.options);
    } catch (const Error& e) {
        throw Failure{2, e.what()};
    }
    // All three packets are made before the first file is written. The files are then replaced in
    // order, and a failing write throws and stops the rest.
    std::string qdefBytes = saveToPacket(l.qdef), frameBytes = saveToPacket(frames),
                optionBytes = saveToPacket(l.options);
    writeFile(files[2], qdefBytes);
    writeFile(files[3], frameBytes);
    writeFile(files[4], optionBytes);
    return 0;
}

// A Failure thrown anywhere in dump or save is reported here with its own exit code; any other
// exception goes on to main.
int run(const Args& args) {
    if (args.empty()) return usageError("qnnr", "dump or save expected");
    try {
        if (args[0] == "dump") return dump(args);
        if (args[0] == "save") return save(args);
    } catch (const Failure& f) {
        std::cerr << "zerol qnnr: " << f.message << "\n";
        return f.code;
    }
    // Reached only for an action word that is neither dump nor save.
    return usageError("qnnr", "dump or save expected, not \"" + args[0] + "\"");
}

const Registration reg{"qnnr", "dump a questionnaire, or save it again (optionally renumbered)",
                       kHelp, run};

} // namespace
} // namespace zerol::cli
