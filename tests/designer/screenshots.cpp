// Takes the designer's pictures for a look at its layout: the log-in dialog,
// the project dialog and the main window with a questionnaire open, against
// a real survey server. Run under a real X server (xvfb-run) for the
// desktop style; the PNGs go to the folder given (default /tmp).
//   designer_screenshots [FOLDER]

#include "editor/qlist.h"
#include "editor/qlist_tree.h"
#include "model/question.h"
#include "shell/login_dialog.h"
#include "shell/main_form.h"
#include "shell/program.h"
#include "shell/projects_dialog.h"
#include "testkit/scripted_prompter.h"
#include "testkit/workspace.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace zerol;
using namespace zerol::test;

namespace {

QString folder = u"/tmp"_s;

void save(QWidget& w, const QString& name) {
    QTest::qWait(300);
    const QString path = folder + u"/zerol-"_s + name + u".png"_s;
    w.grab().save(path);
    std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char** argv) {
    prepareApplication();
    QApplication app(argc, argv);
    if (argc > 1) folder = QString::fromLocal8Bit(argv[1]);
    Workspace ws;
    if (!ws.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(ws.error()));
        return 1;
    }
    const std::string company = "ACME";
    ws.signUp(company, "ann@example.com", "secret");
    for (const char* t : {"Brand tracking 2024", "Ad test: spring campaign", "Usage and attitude"})
        ws.createProject(company, t);
    const std::string pid = ws.createProject(company, "Customer satisfaction");
    ws.storeQuestionnaire(pid, {{1, 1, "Welcome to our survey about your last visit."},
                                {2, 26},
                                {3, 2, "How satisfied were you with the service?"},
                                {4, 2, "How likely are you to recommend us to a friend?"},
                                {5, 30},
                                {6, 22},
                                {7, 5, "What could we do better?"},
                                {8, 30},
                                {9, 16, "Please rate each of the following"},
                                {10, 4, "How many times did you visit us this year?"},
                                {11, 9, "Overall rating"},
                                {12, 28, "Demographics"},
                                {13, 2, "Your age group"},
                                {14, 1, "Thank you!"}});

    {
        TfLogIn login;
        login.setServer(ws.module);
        login.setUID(u"ACME"_s);
        login.setIVID(u"ann@example.com"_s);
        login.passwordEdit()->setText(u"secret"_s);
        login.show();
        save(login, u"login"_s);
    }
    {
        TProjects projects;
        projects.setServer(ws.module);
        projects.setCompanyId(QString::fromStdString(company));
        projects.show();
        save(projects, u"projects"_s);
    }
    TfQEdit form;
    form.SetServer(ws.module);
    form.setUID(QString::fromStdString(company));
    form.setPID(QString::fromStdString(pid), u"Customer satisfaction"_s);
    form.resize(1280, 800);
    form.show();
    QTreeWidget* tree = form.questionList()->tree();
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    save(form, u"main"_s);
    ScriptedPrompter answers;
    answers.answer(Answer::No);
    form.setPID(QString());
    return 0;
}
