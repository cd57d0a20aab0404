// Saves pictures of the question editor for a choice, a grid, a variable
// and a user-defined form, to look at the layout: editor_screens DIR (run under a real
// display server, such as xvfb-run).

#include "editor/cf_editor.h"
#include "editor/grids.h"
#include "editor/qedit.h"
#include "model/items.h"
#include "model/questionnaire.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

using namespace zerol;

// Builds a questionnaire in memory with a choice, a grid, a variable and a form. It then shows the
// editor once and, for each item, selects it and saves a grab of the whole editor as a PNG in DIR,
// or in the temporary folder when no argument is given.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    TQuestionnaire q("7");
    // Each item is made by CreateItem from its kind, numbered, put in design mode and named. It is
    // then moved into q, which owns it, so the returned reference stays valid while q lives.
    auto add = [&](int kind, int number, const char* name, const char* text) -> TQuestion& {
        std::unique_ptr<TQuestion> item = CreateItem(kind);
        item->Qnumber = number;
        item->DesignMode = true;
        item->setQName(name);
        item->setQText(text);
        return q.Add(std::move(item));
    };
    TQuestion& choice = add(2, 3, "Q3", "Which of these brands have you heard of?\r\nTick one.");
    choice.setOptions("Title", "Brand awareness");
    choice.setFlag(flag::OwS, true);
    choice.setOptions("OwSText", "Other (please specify)");
    // Frames are keyed by item number. The grid's second list is set under -4, its item's number
    // negated, and the form's fields under -6.
    q.frames.setFrame(3, StringList("1=Brand A\r\n2=Brand B\r\n3=Brand C with a longer caption "
                                    "that wraps over more than one line in the grid\r\n"
                                    "4=None of these"));
    TQuestion& grid = add(16, 4, "Q4", "How do you rate each brand on these points?");
    grid.setOptions("AskIf", "#3=1,2");
    q.frames.setFrame(4, StringList("1=Very good\r\n2=Good\r\n3=Poor\r\n4=Very poor"));
    q.frames.setFrame(-4, StringList("1=Taste\r\n2=Price\r\n3=Packaging"));
    TQuestion& variable = add(18, 5, "AGEGRP", "Age groups");
    q.frames.setFrame(5, StringList("1=Young\r\n2=Middle\r\n3=Older"));
    // The three conditions are separated by ';', one for each code of frame 5 in order, so the
    // first selects code 1 "Young".
    variable.setValidCDText("#2<30;#2>=30 and #2<50;#2>=50");

    TQuestion& form = add(19, 6, "CONTACT", "Your contact details");
    q.frames.setFrame(-6, StringList("1=Name\r\n2=Email\r\n3=Phone"));

    TfrQEdit editor;
    editor.setQnnr(&q);
    editor.resize(880, 700);
    editor.show();
    const std::pair<TQuestion*, const char*> shots[] = {{&choice, "editor-choice.png"},
                                                        {&grid, "editor-grid.png"},
                                                        {&variable, "editor-variable.png"},
                                                        {&form, "editor-form.png"}};
    for (const auto& [item, file] : shots) {
        editor.setCQ(item);
        // For the form, the second field row (Email) is made current before the grab, so the
        // picture shows the options panel of a field rather than only the list.
        if (item == &form) editor.grids()->cfEditor()->setCurrentRow(1);
        // Several event-loop rounds let the editor lay out and paint the newly selected item
        // before grab() reads the widget.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        editor.grab().save(QDir(dir).filePath(QString::fromUtf8(file)));
    }
    return 0;
}
