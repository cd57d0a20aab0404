// Opening a 2,000-item questionnaire in the designer against a local survey
// server (fetch, load, tree built, last node selected), selecting an item
// and moving one, measured on the real main window.
//
// Baseline: fetching the same two tables from the server into in-memory
// tables, which any opening has to do; the opening's figure is reported
// against it.
//
// The questionnaire repeats a group of ten items 200 times: a page block of
// three choices (each with a code frame of five codes), an If block of a
// numeric question and a text question, and a text display.

#include "access/records.h"
#include "base/mem_table.h"
#include "editor/qlist.h"
#include "editor/qlist_tree.h"
#include "model/item_factory.h"
#include "model/questionnaire.h"
#include "shell/main_form.h"
#include "shell/program.h"
#include "testkit/scripted_prompter.h"
#include "testkit/workspace.h"

#include <QApplication>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace zerol {
namespace {

using namespace Qt::StringLiterals;
using test::Workspace;

Workspace* workspace = nullptr;
std::string company;
std::string pid;

constexpr int Groups = 200;

bool storeBigQuestionnaire() {
    TQuestionnaire q(pid, workspace->module);
    const int kinds[] = {26, 2, 2, 2, 30, 22, 4, 5, 30, 1};
    int number = 0;
    StringList codes;
    for (int c = 1; c <= 5; ++c)
        codes.add(std::to_string(c) + "=Answer " + std::to_string(c));
    std::vector<TQuestion*> open;
    for (int g = 0; g < Groups; ++g) {
        for (int k : kinds) {
            std::unique_ptr<TQuestion> item = CreateItem(k);
            item->Qnumber = ++number;
            item->project_id = pid;
            item->setQText("Question text of item " + std::to_string(number));
            TQuestion& added = q.Add(std::move(item));
            if (k == kind::Choice) q.frames.setFrame(number, codes);
            if (kind::isBlockStart(k)) open.push_back(&added);
            if (k == kind::BlockEnd) {
                added.FSize = open.back()->Qnumber;
                open.back()->FSize = added.Qnumber;
                open.pop_back();
            }
        }
    }
    q.writeTreeLinks();
    MemTable qdef, frames, options;
    q.save(&qdef, &frames, &options);
    return workspace->module->UploadQDef(pid, qdef) &&
           workspace->module->UploadCodeOptions(pid, options) &&
           workspace->module->UploadCodeFrames(pid, frames);
}

// The main window, logged in, with the big questionnaire's project known.
struct Designer {
    test::ScriptedPrompter prompts;
    TfQEdit form;
    Designer() {
        form.SetServer(workspace->module);
        form.setUID(QString::fromStdString(company));
        form.show();
    }
    void open() { form.setPID(QString::fromStdString(pid), u"Big"_s); }
    void close() {
        prompts.answer(Answer::No);
        form.setPID(QString());
    }
};

void BM_FetchBaseline(benchmark::State& state) {
    for (auto _ : state) {
        MemTable qdef, options;
        workspace->module->GetQDef(pid, qdef);
        workspace->module->GetCodeOptions(pid, options);
        benchmark::DoNotOptimize(qdef.recordCount());
    }
}
BENCHMARK(BM_FetchBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenQuestionnaire(benchmark::State& state) {
    Designer d;
    for (auto _ : state) {
        d.open();
        state.PauseTiming();
        if (d.form.Qnnr()->count() != Groups * 10 || !d.form.CQ())
            state.SkipWithError("the questionnaire did not open");
        d.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenQuestionnaire)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SelectItem(benchmark::State& state) {
    Designer d;
    d.open();
    QListTree* tree = d.form.questionList()->tree();
    QTreeWidgetItem* a = tree->topLevelItem(10)->child(1);
    QTreeWidgetItem* b = tree->topLevelItem(150)->child(0);
    bool flip = false;
    for (auto _ : state) {
        tree->selectNode((flip = !flip) ? a : b);
        benchmark::DoNotOptimize(d.form.CQ());
    }
    d.close();
}
BENCHMARK(BM_SelectItem)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_MoveItem(benchmark::State& state) {
    Designer d;
    d.open();
    TfrQList* list = d.form.questionList();
    // A text display in the middle of the top level: it moves down into the
    // next page block and back up out of it.
    QTreeWidgetItem* item = list->tree()->topLevelItem(299);
    list->tree()->selectNode(item);
    bool down = false;
    for (auto _ : state) {
        (down = !down) ? list->moveDown() : list->moveUp();
    }
    d.close();
}
BENCHMARK(BM_MoveItem)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
} // namespace zerol

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    zerol::prepareApplication();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    zerol::test::Workspace ws;
    if (!ws.start()) {
        std::fprintf(stderr, "bench_designer: %s\n", qPrintable(ws.error()));
        return 1;
    }
    zerol::workspace = &ws;
    zerol::company = zerol::test::Workspace::freshCompany("BENCH");
    if (!ws.signUp(zerol::company) ||
        (zerol::pid = ws.createProject(zerol::company, "Big")).empty() ||
        !zerol::storeBigQuestionnaire()) {
        std::fprintf(stderr, "bench_designer: set-up failed: %s\n", qPrintable(ws.error()));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
