#include "base/run_log.h"

#include "base/error.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <unistd.h>

namespace zerol {
namespace {

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

std::string& pathSetting() {
    static std::string path;
    return path;
}

// The caller holds logMutex().
std::string currentPath() {
    if (!pathSetting().empty()) return pathSetting();
    if (const char* e = std::getenv("ZEROL_RUN_LOG"); e && *e) return e;
    const char* tmp = std::getenv("TMPDIR");
    const std::string dir = tmp && *tmp ? tmp : "/tmp";
    return (std::filesystem::path(dir) / "zr_run.log").string();
}

std::string programName() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "zerol";
    return exe.stem().string();
}

std::string header() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    static const std::string program = programName();
    return shortDateTimeText(t) + "====== " + program;
}

void append(std::string_view message) {
    const std::string entry = header() + "\r\n" + std::string(message) + "\r\n";
    std::lock_guard lock(logMutex());
    const std::string path = currentPath();
    // The default file sits in a shared temporary folder under a known
    // name: never follow a link planted there, and keep the file private.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    // One write per entry, so that appends from other processes land
    // between entries, not inside one.
    std::size_t done = 0;
    while (done < entry.size()) {
        const ssize_t n = ::write(fd, entry.data() + done, entry.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

} // namespace

std::string runLogPath() {
    std::lock_guard lock(logMutex());
    return currentPath();
}

void setRunLogPath(std::string path) {
    std::lock_guard lock(logMutex());
    pathSetting() = std::move(path);
}

void runLog(std::string_view message) {
    try {
        append(message);
    } catch (...) {
        // A diagnostic must never stop the operation that writes it.
    }
}

void runLog(std::string_view fmt, std::initializer_list<FormatArg> args) {
    try {
        std::string text;
        try {
            text = format(fmt, args);
        } catch (const ConvertError&) {
            text = std::string(fmt);
        }
        append(text);
    } catch (...) {
    }
}

std::string shortDateTimeText(const std::tm& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d-%d-%02d %02d:%02d:%02d", t.tm_mday, t.tm_mon + 1,
                  (t.tm_year + 1900) % 100, t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

} // namespace zerol
