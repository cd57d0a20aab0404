#include "shell/settings.h"

#include <QUrl>

namespace zerol {

using namespace Qt::StringLiterals;

QString DesignerSettings::read(const QStringList& arguments, const QProcessEnvironment& env) {
    if (const QString s = env.value(u"ZEROL_SERVER"_s); !s.isEmpty()) serverUrl = s;
    if (env.contains(u"ZEROL_TEST_KEY_PREFIX"_s))
        testKeyPrefix = env.value(u"ZEROL_TEST_KEY_PREFIX"_s);
    if (env.contains(u"ZEROL_TEST_KEY_SUFFIX"_s))
        testKeySuffix = env.value(u"ZEROL_TEST_KEY_SUFFIX"_s);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == u"--help"_s || a == u"-h"_s) {
            showHelp = true;
        } else if (a == u"--server"_s) {
            if (i + 1 >= arguments.size()) return u"--server needs an address"_s;
            serverUrl = arguments[++i];
        } else if (a.startsWith(u"--server="_s)) {
            serverUrl = a.mid(9);
        } else {
            return u"unknown argument: "_s + a;
        }
    }
    const QUrl url(serverUrl);
    if (!url.isValid() || (url.scheme() != u"http"_s && url.scheme() != u"https"_s) ||
        url.host().isEmpty())
        return u"not an http or https address: "_s + serverUrl;
    while (serverUrl.endsWith(u'/')) serverUrl.chop(1);
    return QString();
}

QString DesignerSettings::usage() {
    return u"Usage: zerol-designer [--server URL]\n"
           "\n"
           "  --server URL  the survey server (default "_s +
           DefaultServer +
           u"; or ZEROL_SERVER)\n"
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
