#pragma once
// What the designer reads at start: the survey server's address (--server
// URL, else ZEROL_SERVER, else the local default) and the two fixed pieces
// of a project's test keycode (ZEROL_TEST_KEY_PREFIX, ZEROL_TEST_KEY_SUFFIX;
// the defaults are the survey server's).

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace zerol {

struct DesignerSettings {
    static inline const QString DefaultServer = QStringLiteral("http://127.0.0.1:8787");
    static inline const QString DefaultKeyPrefix = QStringLiteral("TEST-");
    static inline const QString DefaultKeySuffix = QStringLiteral("T");

    QString serverUrl = DefaultServer;
    QString testKeyPrefix = DefaultKeyPrefix;
    QString testKeySuffix = DefaultKeySuffix;
    bool showHelp = false;

    // Reads the arguments (the first is the program) and the environment.
    // Gives an error text for an argument it does not know, else empty.
    QString read(const QStringList& arguments, const QProcessEnvironment& env);
    static QString usage();
};

} // namespace zerol
