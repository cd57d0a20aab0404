/*
 * Starts the designer: reads the settings from the arguments and the environment, and exits with
 * the usage text on a bad argument (code 2) or on help (code 0). Otherwise it builds the server
 * module from the server settings, gives it to the main form, shows the form maximized and runs
 * the event loop.
 */
#include "shell/program.h"

#include "access/server_module.h"
#include "shell/main_form.h"
#include "shell/settings.h"

#include <QApplication>
#include <QTextStream>
#include <unistd.h>

namespace zerol {

using namespace Qt::StringLiterals;

void prepareApplication() {
    // prepareApplication must run before the QApplication object exists, which is why runDesigner
    // calls it first.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // A value the user already set for the variable is kept as it is.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

int runDesigner(int argc, char** argv) {
    prepareApplication();
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"zerol-designer"_s);
    QApplication::setApplicationDisplayName(u"Zerol Questionnaire Designer"_s);

    DesignerSettings settings;
    const QString error =
        settings.read(QApplication::arguments(), QProcessEnvironment::systemEnvironment());
    QTextStream err(stderr);
    if (!error.isEmpty()) {
        err << "zerol-designer: " << error << "\n\n" << DesignerSettings::usage();
        return 2;
    }
    if (settings.showHelp) {
        QTextStream(stdout) << DesignerSettings::usage();
        return 0;
    }

    auto server = std::make_shared<Tzr_r_5>(settings.server());
    // The form is declared after app, so it is destroyed first when exec returns.
    TfQEdit form;
    form.setTestKeyPieces(settings.testKeyPrefix, settings.testKeySuffix);
    form.SetServer(server);
    form.showMaximized();
    return app.exec();
}

} // namespace zerol
