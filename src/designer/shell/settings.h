#pragma once
// What the designer reads at start: the survey server's address (--server
// URL, else ZEROL_SERVER, else the local default; see ServerSettings) and
// the two fixed pieces of a project's test keycode (ZEROL_TEST_KEY_PREFIX,
// ZEROL_TEST_KEY_SUFFIX; the defaults are the survey server's).

#include "access/server_settings.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

namespace zerol {

struct DesignerSettings {
    static inline const QString DefaultKeyPrefix = QStringLiteral("ZRTST");
    static inline const QString DefaultKeySuffix = QStringLiteral("T");

    std::optional<std::string> serverOption;
    QString testKeyPrefix = DefaultKeyPrefix;
    QString testKeySuffix = DefaultKeySuffix;
    bool showHelp = false;

    // Reads the arguments (the first is the program) and the environment.
    // Gives an error text for an argument it does not know, else empty.
    QString read(const QStringList& arguments, const QProcessEnvironment& env);
    ServerSettings server() const { return ServerSettings::fromOption(serverOption); }
    static QString usage();
};

} // namespace zerol
