/*
 * Turns the command line into ServerOptions, or into text to print with an exit code.
 * parseCommandLine walks the arguments once and accepts both "--name value" and "--name=value". It
 * checks each value with the small readers here and stops at the first error or at --help.
 * Afterwards it fills in the data folder, database and public URL from defaults that depend on
 * other options, so --db and --public-url follow --data-dir and --listen whatever their order.
 */
#include "surveyd/options.h"

#include <charconv>
#include <cstdlib>

namespace zerol::surveyd {
namespace {

// Accepts only a whole decimal string within [min, max]: "80" passes, while "80x", " 80", "+80",
// "" and out-of-range values fail.
bool readNumber(const std::string& s, long long min, long long max, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= min && out <= max;
}

bool readListen(const std::string& s, std::string& host, int& port) {
    // The last colon splits host from port, so "[::1]:8080" gives host "::1" once the brackets are
    // stripped; a leading colon, meaning an empty host, is refused. Port 0 is allowed.
    auto colon = s.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    long long p;
    if (!readNumber(s.substr(colon + 1), 0, 65535, p)) return false;
    host = s.substr(0, colon);
    // The size check leaves "[]" as it is; only a bracketed host with something inside loses its
    // brackets.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    port = static_cast<int>(p);
    return true;
}

// An empty piece passes, since the loop finds nothing to refuse.
bool plainKeyPiece(const std::string& s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

} // namespace

std::string defaultDataDir() {
    // An empty variable counts as unset, so an empty XDG_DATA_HOME falls through to HOME.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/zerol";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/zerol";
    return "./zerol-data";
}

std::string helpText() {
    return R"(Usage: surveyd [OPTION]...
The Zerol survey server: keeps every company's projects, questionnaires,
fieldwork and answers, answers the designer, and serves the web survey.

  --listen HOST:PORT       address to listen on (default 127.0.0.1:8787)
  --db SPEC                database: sqlite:PATH, or a PostgreSQL connection
                           string postgresql://USER@HOST[:PORT]/DB (the
                           password from ~/.pgpass or PGPASSWORD)
                           (default sqlite:DATA/surveyd.db)
  --data-dir DIR           data folder; uploaded images go to DIR/images
                           (default $XDG_DATA_HOME/zerol, else
                           ~/.local/share/zerol)
  --public-url URL         the address respondents reach the survey at, used
                           in respondent links (default http://HOST:PORT)
  --workers N              worker threads, and database connections
                           (default 16)
  --session-hours N        lifetime of a log-in session (default 12)
  --max-request-mb N       largest request body accepted (default 32)
  --max-image-mb N         largest image upload accepted (default 8)
  --secure-cookies         mark the session cookie Secure (when clients reach
                           the server through https only)
  --test-key-prefix TEXT   first piece of a project's test keycode
                           (default ZRTST)
  --test-key-suffix TEXT   last piece of a project's test keycode (default T)
                           A project's test keycode is the prefix, the last
                           three characters of the project id and the
                           suffix; the designer's test link uses the same
                           pieces (letters and digits only).
  --log-requests           log every request (method, path, status, time)
  --help                   show this text and exit

The schema is created or brought up to date at start. SIGINT or SIGTERM
stops the server after the requests under way are answered.
)";
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    ServerOptions& o = cl.options;
    // Every error exits with code 2 and a hint to --help; the lambda returns the CommandLine so
    // each branch can write return fail(...).
    auto fail = [&](const std::string& msg) {
        cl.exit = true;
        cl.exitCode = 2;
        cl.text = "surveyd: " + msg + "\nTry 'surveyd --help' for more information.\n";
        return cl;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        std::string value;
        bool hasValue = false;
        // Only arguments starting with "--" are split, and only at their first '=':
        // "--db=sqlite:a=b" gives the value "sqlite:a=b".
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = a.substr(eq + 1);
            a = a.substr(0, eq);
            hasValue = true;
        }
        // Without an inline value, the next argument is taken as the value and i moves past it; at
        // the end of the list this fails.
        auto needValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        long long n;
        // --help returns at once, so later arguments, even invalid ones, are never checked.
        if (a == "--help" || a == "-h") {
            cl.exit = true;
            cl.text = helpText();
            return cl;
        } else if (a == "--secure-cookies") {
            o.secureCookie = true;
        } else if (a == "--log-requests") {
            o.logRequests = true;
        } else if (a == "--listen") {
            if (!needValue() || !readListen(value, o.host, o.port))
                return fail("--listen wants HOST:PORT");
        } else if (a == "--db") {
            if (!needValue() || value.empty())
                return fail("--db wants sqlite:PATH or postgresql://...");
            o.db = value;
        } else if (a == "--data-dir") {
            if (!needValue() || value.empty()) return fail("--data-dir wants a folder");
            o.dataDir = value;
        } else if (a == "--public-url") {
            if (!needValue() || (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0))
                return fail("--public-url wants an http:// or https:// address");
            while (!value.empty() && value.back() == '/')
                value.pop_back();
            o.publicUrl = value;
        } else if (a == "--workers") {
            if (!needValue() || !readNumber(value, 1, 512, n))
                return fail("--workers wants a number from 1 to 512");
            o.workers = static_cast<int>(n);
        } else if (a == "--session-hours") {
            if (!needValue() || !readNumber(value, 1, 24 * 365, n))
                return fail("--session-hours wants a number of hours");
            // The upper bound is 24 * 365 = 8760 hours; for example, 12 becomes 43200 seconds.
            o.sessionSeconds = n * 3600;
        } else if (a == "--max-request-mb") {
            if (!needValue() || !readNumber(value, 1, 4096, n))
                return fail("--max-request-mb wants a number from 1 to 4096");
            // Shifting by 20 turns megabytes into bytes: 32 gives 33554432.
            o.maxRequestBytes = static_cast<std::size_t>(n) << 20;
        } else if (a == "--max-image-mb") {
            if (!needValue() || !readNumber(value, 1, 1024, n))
                return fail("--max-image-mb wants a number from 1 to 1024");
            o.maxImageBytes = static_cast<std::size_t>(n) << 20;
        } else if (a == "--test-key-prefix" || a == "--test-key-suffix") {
            if (!needValue() || !plainKeyPiece(value))
                return fail(a + " wants letters and digits only");
            (a == "--test-key-prefix" ? o.testKeyPrefix : o.testKeySuffix) = value;
        } else {
            // Reports the argument as typed, so "--bogus=1" is named whole.
            return fail("unknown option " + args[i]);
        }
    }
    // Defaults are filled only after the loop, since each depends on other options: the default
    // database file lives in whichever data folder was chosen.
    if (o.dataDir.empty()) o.dataDir = defaultDataDir();
    if (o.db.empty()) o.db = "sqlite:" + o.dataDir + "/surveyd.db";
    if (o.publicUrl.empty()) {
        std::string h = o.host.find(':') != std::string::npos ? "[" + o.host + "]" : o.host;
        o.publicUrl = "http://" + h + ":" + std::to_string(o.port);
    }
    return cl;
}

} // namespace zerol::surveyd
