/*
 * Fills DesignerSettings first from the process environment and then from the command line, and
 * builds the usage text with the built-in defaults.
 */
#include "shell/settings.h"

namespace zerol {

using namespace Qt::StringLiterals;

QString DesignerSettings::read(const QStringList& arguments, const QProcessEnvironment& env) {
    // A key piece changes only when its variable is set; a variable set to nothing gives an empty
    // piece.
    if (env.contains(u"ZEROL_TEST_KEY_PREFIX"_s))
        testKeyPrefix = env.value(u"ZEROL_TEST_KEY_PREFIX"_s);
    if (env.contains(u"ZEROL_TEST_KEY_SUFFIX"_s))
        testKeySuffix = env.value(u"ZEROL_TEST_KEY_SUFFIX"_s);
    // Index 0 is the program. Parsing stops at the first bad argument, and a later --server
    // overrides an earlier one.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == u"--help"_s || a == u"-h"_s) {
            showHelp = true;
        } else if (a == u"--server"_s) {
            if (i + 1 >= arguments.size()) return u"--server needs an address"_s;
            serverOption = arguments[++i].toStdString();
        } else if (a.startsWith(u"--server="_s)) {
            // mid(9) skips "--server=", so "--server=" alone gives an empty address.
            serverOption = a.mid(9).toStdString();
        } else {
            return u"unknown argument: "_s + a;
        }
    }
    return QString();
}

QString DesignerSettings::usage() {
    return u"Usage: zerol-designer [--server URL]\n"
           "\n"
           "  --server URL  the survey server (default "_s +
           QString::fromLatin1(ServerSettings::defaultAddress) +
           u")\n"
           "\n"
           "Environment:\n"
           "  ZEROL_SERVER           the survey server, when --server is not given\n"
           "  ZEROL_TEST_KEY_PREFIX  first piece of a project's test keycode (default "_s +
           DefaultKeyPrefix +
           u")\n"
           "  ZEROL_TEST_KEY_SUFFIX  last piece of a project's test keycode (default "_s +
           DefaultKeySuffix + u")\n"_s;
}

} // namespace zerol
