// zerol print QDEF OPTS OUT.odt [--title TEXT]: the printed questionnaire
// from stored packets, for users who print in batch.

#include "base/error.h"
#include "base/mem_table.h"
#include "base/packet.h"
#include "base/whole_file.h"
#include "cli/command.h"
#include "document/odt_document.h"
#include "model/questionnaire.h"
#include "model/questionnaire_document.h"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace zerol::cli {
namespace {

const char* kHelp = R"(Usage: zerol print QDEF OPTS OUT.odt [--title TEXT]

Writes the printed questionnaire as an OpenDocument text file, the same
document the designer's Print command makes: a title paragraph, then every
item with its heading, ask-if condition, text, code list, battery or grid.

  QDEF       the question-definition rows, a dataset packet as the server
             keeps them (one row per item and the settings row 0)
  OPTS       the code-option rows, a dataset packet (it may hold no rows)
  OUT.odt    the document to write; a file already there is replaced
  --title    the title of the document (the project's title); empty when
             not given

Exit status: 0 written, 2 bad arguments or a file that is not a valid
packet of those rows (the reason on standard error), 1 a file that cannot
be read or written.
)";

// 0, or the exit code after saying what is wrong with the file.
int loadTable(const std::string& path, MemTable& table) {
    std::string bytes;
    // A file that cannot be read gives exit 1 with errno as readWholeFile left it. A packet that
    // does not load gives exit 2. This follows the help's split between file errors and content
    // errors.
    if (!readWholeFile(path, bytes)) {
        std::cerr << "zerol print: cannot read " << path << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    try {
        loadFromPacket(table, bytes);
    } catch (const Error& e) {
        std::cerr << "zerol print: " << path << ": " << e.what() << "\n";
        return 2;
    }
    return 0;
}

// Any argument that is neither "--title" with its value nor an unknown "--" option is a file.
// Exactly three files are required, in the order QDEF, OPTS, OUT.odt. A repeated "--title" keeps
// its last value, and a "--title" with nothing after it is a usage error.
int run(const Args& args) {
    std::vector<std::string> files;
    std::string title;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--title") {
            if (i + 1 == args.size()) return usageError("print", "--title needs a TEXT");
            title = args[++i];
        } else if (args[i].size() > 2 && args[i].compare(0, 2, "--") == 0) {
            return usageError("print", "unknown option " + args[i]);
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 3) return usageError("print", "QDEF, OPTS and OUT.odt expected");

    MemTable qdef, options;
    // rc stays scoped to the if statement. Any nonzero code from loadTable ends the command at
    // once, so OPTS is not read when QDEF fails.
    if (int rc = loadTable(files[0], qdef)) return rc;
    if (int rc = loadTable(files[1], options)) return rc;

    // The questionnaire is built from an empty string and then filled by load from both tables. A
    // load error is reported against the QDEF path with exit 2.
    TQuestionnaire qnnr("");
    try {
        qnnr.load(qdef, &options);
    } catch (const Error& e) {
        std::cerr << "zerol print: " << files[0] << " is not a table of questions: " << e.what()
                  << "\n";
        return 2;
    }
    // The title is set after load, so the command-line value, empty by default, replaces whatever
    // load left in it.
    qnnr.title = title;

    OdtDocument document;
    document.setTitle(title);
    try {
        // Errors while building the document count as bad input (exit 2); only a failing save
        // below counts as a file failure (exit 1).
        writeQuestionnaireDocument(qnnr, document);
    } catch (const Error& e) {
        std::cerr << "zerol print: " << e.what() << "\n";
        return 2;
    }
    try {
        document.save(files[2]);
    } catch (const Error& e) {
        std::cerr << "zerol print: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

// Registers the command under "print" during static initialisation.
const Registration reg{"print", "write the printed questionnaire of stored packets (.odt)", kHelp,
                       run};

} // namespace
} // namespace zerol::cli
