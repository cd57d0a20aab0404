// zerol server-check: logs in to a survey server as the designer does and
// prints what it finds, so that an installation can be checked from a
// shell.

#include "access/server_module.h"
#include "base/error.h"
#include "cli/command.h"

#include <cstdlib>
#include <iostream>
#include <optional>

namespace zerol::cli {
namespace {

const char* kHelp = R"(Usage: zerol server-check [--server URL] --company ID [--user USER]
                          [--password PASSWORD]

Logs in to the survey server as the designer does, lists the company's
projects and fetches the question definitions, code options and texts of the
first project; prints what it found:

  server    http://127.0.0.1:8787
  users     2
  log-in    True
  projects  3
  project   17 "Brand survey": 42 question rows, 120 code-option rows, 0 text rows

--server    the server's address; default $ZEROL_SERVER, else
            http://127.0.0.1:8787
--company   the company ID to log in with
--user      the user ID (e-mail); may be left out when the company has one user
--password  the password; a password on the command line can be seen by other
            users of the machine, so it may instead be given in the
            environment variable ZEROL_PASSWORD or, when neither is set, as
            the first line of standard input

Exit status: 0 every step worked, 1 the server did not answer or refused a
step (the reason on standard error), 2 bad arguments.
)";

// An empty company or user means not given. The server and password are optional, so an empty
// value that was given can be told apart from one that is absent.
struct Options {
    std::optional<std::string> server;
    std::string company;
    std::string user;
    std::optional<std::string> password;
};

// Every argument must be one of the four options followed by its value; a repeated option keeps
// its last value. Returns 0, or the exit code from usageError.
int parse(const Args& args, Options& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--server" && a != "--company" && a != "--user" && a != "--password")
            return usageError("server-check", "unknown argument \"" + a + "\"");
        if (i + 1 >= args.size()) return usageError("server-check", a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--server") o.server = v;
        if (a == "--company") o.company = v;
        if (a == "--user") o.user = v;
        if (a == "--password") o.password = v;
    }
    if (o.company.empty()) return usageError("server-check", "--company is required");
    // The password comes from the command line, else from ZEROL_PASSWORD, else from the first line
    // of standard input. A trailing carriage return is dropped there, and an empty input gives an
    // empty password.
    if (!o.password) {
        if (const char* env = std::getenv("ZEROL_PASSWORD")) {
            o.password = env;
        } else {
            std::string line;
            std::getline(std::cin, line);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            o.password = line;
        }
    }
    return 0;
}

// A transport error recorded on the connection is reported in place of reason, which tells a
// server that did not answer from one that refused. Both cases return 1.
int failed(const Tzr_r_5& zr, const std::string& step, const std::string& reason) {
    std::cerr << "zerol server-check: " << step << ": ";
    if (!zr.lastTransportError().empty())
        std::cerr << "no reply from " << zr.settings().address << " (" << zr.lastTransportError()
                  << ")\n";
    else
        std::cerr << reason << "\n";
    return 1;
}

int run(const Args& args) {
    Options o;
    if (const int rc = parse(args, o)) return rc;
    // The optional --server value is handed to ServerSettings::fromOption; the address printed is
    // the one the settings hold afterwards.
    Tzr_r_5 zr(ServerSettings::fromOption(o.server));
    std::cout << "server    " << zr.settings().address << "\n";

    // step names the stage in progress, so an Error thrown by any later call is reported against
    // it.
    std::string step = "user count";
    try {
        const std::string users = zr.User_count(o.company);
        if (users.empty()) return failed(zr, step, "empty reply");
        std::cout << "users     " << users << "\n";

        step = "log-in";
        std::string reply;
        // The password is dereferenced without a check because parse always fills it from one of
        // its three sources.
        if (!zr.LogIn(o.company, o.user, *o.password, reply))
            return failed(zr, step, "refused: " + reply);
        std::cout << "log-in    " << reply << "\n";

        step = "project list";
        MemTable projects;
        zr.GetProjectList(o.company, projects);
        std::cout << "projects  " << projects.recordCount() << "\n";
        // A company without projects is a success; nothing further is fetched.
        if (projects.isEmpty()) return 0;

        step = "first project";
        projects.first();
        const std::string pid = projects.field("pid").asString();
        // Project_desc is looked up by index because it may be absent, and the title is then
        // empty; pid is read by name directly.
        const int titleField = projects.findField("Project_desc");
        const std::string title =
            titleField < 0 ? std::string() : projects.field(titleField).asString();
        MemTable qdef, options, texts;
        // The three fetches only count rows; their contents are not examined.
        zr.GetQDef(pid, qdef);
        zr.GetCodeOptions(pid, options);
        zr.GetTexts(pid, texts);
        std::cout << "project   " << pid << " \"" << title << "\": " << qdef.recordCount()
                  << " question rows, " << options.recordCount() << " code-option rows, "
                  << texts.recordCount() << " text rows\n";
    } catch (const Error& e) {
        return failed(zr, step, e.what());
    }
    return 0;
}

const Registration reg{
    "server-check", "Log in to a survey server and count what the first project holds", kHelp, run};

} // namespace
} // namespace zerol::cli
