// The question editor frame with its head, options panel and class frames,
// driven as a user drives them, over a small questionnaire in memory.

#include "editor/cf_editor.h"
#include "editor/control_grid.h"
#include "editor/controls.h"
#include "editor/grids.h"
#include "editor/options.h"
#include "editor/options_grid.h"
#include "editor/qedit.h"
#include "editor/qedit_binding.h"
#include "editor/qhead.h"
#include "editor/text_editor.h"
#include "model/items.h"
#include "model/questionnaire.h"
#include "testkit/scripted_prompter.h"
#include "widgets/wrap_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace zerol;

namespace {

QString fromStd(const std::string& s) {
    return QString::fromStdString(s);
}

// A questionnaire in memory with items added by kind and number.
struct Qnnr {
    TQuestionnaire q{"7"};

    // Frame and battery texts are "code=caption" lines joined by "\r\n", stored under number and
    // -number. The questionnaire takes the created item, and the returned reference points at the
    // item it now holds.
    TQuestion& add(int kind, int number, const std::string& frame = {},
                   const std::string& battery = {}) {
        std::unique_ptr<TQuestion> item = CreateItem(kind);
        item->Qnumber = number;
        item->DesignMode = true;
        TQuestion& added = q.Add(std::move(item));
        if (!frame.empty()) q.frames.setFrame(number, StringList(frame));
        if (!battery.empty()) q.frames.setFrame(-number, StringList(battery));
        return added;
    }
    std::string frameText(int id) const {
        const TCodeFrame* f = q.frames.find(id);
        return f ? f->text() : std::string("<none>");
    }
};

QStringList gridCodes(const TCFEditor& e) {
    QStringList out;
    for (int r = 0; r < e.rowCount(); ++r)
        out << e.code(r);
    return out;
}

QStringList gridCaptions(const TCFEditor& e) {
    QStringList out;
    for (int r = 0; r < e.rowCount(); ++r)
        out << e.caption(r);
    return out;
}

// qFatal aborts the whole test program, not only the running test, when no child has that name.
template <class T> T* child(QObject* parent, const QString& name) {
    T* w = parent->findChild<T*>(name);
    if (!w) qFatal("no child %s", qPrintable(name));
    return w;
}

} // namespace

class QEditTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void classFrameAndTabsFollowTheItem_data();
    void classFrameAndTabsFollowTheItem();
    void subTypeChoicesAndLimitRows_data();
    void subTypeChoicesAndLimitRows();
    void textDisplayShowsNoGroups();
    void flagTextEditsFollowTheirFlags();
    void batteryModeRedirectsFrameProperties();
    void gridSubTypeSurvivesReselecting();
    void shareBatteryPage();
    void syncedFrameIsShownDisabledUntilUnsync();
    void listActions_data();
    void listActions();
    void pasteAsksFirstAndCancelKeepsRows();
    void addEditAndRowEditing();
    void duplicatedCodeBlocksTabChangeAndCommit();
    void textEditorKeepsOptionsWithTheirCodes();
    void validationsAndValidCodes();
    void controlRulesLoadAndStore();
    void controlRuleCodeCheck();
    void userDefinedFormCodeOptions();
    void headStoresOnCtrlSOnly();
    void propertiesWithoutItem();

private:
    std::unique_ptr<Qnnr> m_q;
    std::unique_ptr<TfrQEdit> m_edit;
    std::unique_ptr<test::ScriptedPrompter> m_prompter;

    TfrQEdit& edit() { return *m_edit; }
    TfrOptions& options() { return *m_edit->options(); }
    QCheckBox* box(const QString& name) { return child<QCheckBox>(m_edit.get(), name); }
    QLineEdit* line(const QString& name) { return child<QLineEdit>(m_edit.get(), name); }
    QWidget* widget(const QString& name) { return child<QWidget>(m_edit.get(), name); }
    QLabel* label(const QString& name) { return child<QLabel>(m_edit.get(), name); }
    void show(TQuestion& item) { m_edit->setCQ(&item); }
};

void QEditTest::init() {
    m_prompter = std::make_unique<test::ScriptedPrompter>();
    m_q = std::make_unique<Qnnr>();
    m_edit = std::make_unique<TfrQEdit>();
    m_edit->resize(1100, 760);
    m_edit->setQnnr(&m_q->q);
    m_edit->show();
}

void QEditTest::cleanup() {
    // The editor was given a pointer into m_q through setQnnr, so it is destroyed first.
    m_edit.reset();
    m_q.reset();
    // The check runs after the editor is gone, so prompts raised while it closes count too.
    QVERIFY2(m_prompter->unexpected.isEmpty(), qPrintable(m_prompter->unexpected.join(u"; "_s)));
    m_prompter.reset();
}

// --- which frame, which tabs --------------------------------------------------

void QEditTest::classFrameAndTabsFollowTheItem_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("choice") << 2 << u"frGrids"_s << QStringList{u"Choices"_s};
    QTest::newRow("integer") << 4 << u"frGrids"_s << QStringList{u"Elements"_s};
    QTest::newRow("short text") << 5 << u"frGrids"_s << QStringList{u"Elements"_s, u"RCodeFrame"_s};
    QTest::newRow("scale") << 9 << u"frGrids"_s << QStringList{u"Elements"_s, u"Choices"_s};
    QTest::newRow("grid") << 16 << u"frGrids"_s << QStringList{u"Elements"_s, u"Choices"_s};
    QTest::newRow("form") << 19 << u"frGrids"_s << QStringList{u"Elements"_s};
    QTest::newRow("loop") << 23 << u"frGrids"_s << QStringList{u"Elements"_s};
    QTest::newRow("page") << 26 << u"frGrids"_s << QStringList{u"Elements"_s};
    QTest::newRow("variable") << 18 << u"frControls"_s << QStringList{};
    QTest::newRow("skip") << 21 << u"frControls"_s << QStringList{};
    QTest::newRow("quota") << 31 << u"frControls"_s << QStringList{};
    QTest::newRow("text display") << 1 << QString() << QStringList{};
    QTest::newRow("if block") << 22 << QString() << QStringList{};
}

void QEditTest::classFrameAndTabsFollowTheItem() {
    QFETCH(int, kind);
    QFETCH(QString, frame);
    QFETCH(QStringList, tabs);
    // A grid item is shown first, so that the case also proves that its
    // class frame goes with it.
    show(m_q->add(16, 1));
    // A QPointer turns null once the grid's class frame is deleted, which proves that showing
    // another item destroys it.
    QPointer<TzrFrame> before = edit().classFrame();
    QVERIFY(before);
    show(m_q->add(kind, 2));
    QVERIFY(before.isNull());
    // An empty expected name means the item has no class frame, as for text displays and if
    // blocks.
    QCOMPARE(edit().classFrame() ? edit().classFrame()->objectName() : QString(), frame);
    if (TfrGrids* g = edit().grids()) {
        QStringList shown;
        for (int i = 0; i < g->tabs()->count(); ++i)
            shown << g->tabs()->tabText(i);
        QCOMPARE(shown, tabs);
        // Battery editing is on exactly when the first tab is "Elements"; with no tabs, value(0)
        // is empty, so it must be off.
        QCOMPARE(edit().batteryEditing(), tabs.value(0) == u"Elements"_s);
    }
}

// --- sub-types and the limit rows -------------------------------------------------

void QEditTest::subTypeChoicesAndLimitRows_data() {
    // Each row gives the sub-type captions, the checked value (equal to the kind in every row),
    // the three limit labels, and the properties bound to the step edit and the sum box.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<int>("checked");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("stepProperty");
    QTest::addColumn<QString>("sumBox");
    const QStringList design{u"Min Value"_s, u"Max Value"_s, u"Step Value"_s};
    // A choice turns the third limit row into a column count bound to Disp_Cols, a constant sum
    // binds it to SumDef, and the scale alone binds the sum box to ShowScaleValue.
    QTest::newRow("choice") << 2 << QStringList{u"Choice"_s} << 2
                            << QStringList{u"Min response count"_s, u"Max response count"_s,
                                           u"Col. number"_s}
                            << u"Disp_Cols"_s << u"ShowSum"_s;
    QTest::newRow("integer") << 4 << QStringList{u"Integer"_s, u"Constant sum"_s} << 4
                             << QStringList{u"Min value"_s, u"Max value"_s, u"Step Value"_s}
                             << u"StepDef"_s << u"ShowSum"_s;
    QTest::newRow("constant sum") << 6 << QStringList{u"Integer"_s, u"Constant sum"_s} << 6
                                  << QStringList{u"Min value"_s, u"Max value"_s, u"Constant sum"_s}
                                  << u"SumDef"_s << u"ShowSum"_s;
    QTest::newRow("rank") << 7 << QStringList{u"Rank order"_s, u"Sort"_s, u"Cascade"_s} << 7
                          << design << u"StepDef"_s << u"ShowSum"_s;
    QTest::newRow("scale") << 9 << QStringList{u"Point scale"_s, u"Slide scale"_s} << 9 << design
                           << u"StepDef"_s << u"ShowScaleValue"_s;
    QTest::newRow("grid") << 17
                          << QStringList{u"Horizontal"_s, u"Vertical"_s, u"Exclusive (vert.)"_s}
                          << 17 << design << u"StepDef"_s << u"ShowSum"_s;
    QTest::newRow("long text") << 8 << QStringList{u"Short string"_s, u"Long text"_s, u"Email"_s,
                                                   u"Tel"_s,          u"File"_s,      u"Date"_s}
                               << 8 << design << u"StepDef"_s << u"ShowSum"_s;
    QTest::newRow("form") << 19 << QStringList{u"User Defined Form"_s} << 19 << design
                          << u"StepDef"_s << u"ShowSum"_s;
    QTest::newRow("page") << 26 << QStringList{u"Page Start"_s, u"Share Battery"_s} << 26 << design
                          << u"StepDef"_s << u"ShowSum"_s;
}

void QEditTest::subTypeChoicesAndLimitRows() {
    QFETCH(int, kind);
    QFETCH(QStringList, choices);
    QFETCH(int, checked);
    QFETCH(QStringList, labels);
    QFETCH(QString, stepProperty);
    QFETCH(QString, sumBox);
    // A choice and a scale come first: neither may leave its labels, its
    // column count or its scale box on the next item.
    show(m_q->add(2, 1));
    show(m_q->add(9, 2));
    TQuestion& item = m_q->add(kind, 3);
    show(item);
    RadioGroup* group = options().subTypeGroup();
    QStringList shown;
    for (int i = 0; i < group->count(); ++i)
        shown << group->caption(i);
    QCOMPARE(shown, choices);
    QCOMPARE(group->value(), checked);
    QCOMPARE((QStringList{label(u"lblMin"_s)->text(), label(u"lblMax"_s)->text(),
                          label(u"lblStep"_s)->text()}),
             labels);
    // propertyOf names the item property that a widget is bound to.
    QCOMPARE(options().binder()->propertyOf(line(u"tiedStep"_s)), stepProperty);
    QCOMPARE(options().binder()->propertyOf(box(u"ticbShowSum"_s)), sumBox);
    // The box caption follows its bound property.
    QCOMPARE(box(u"ticbShowSum"_s)->text(), sumBox == u"ShowSum"_s
                                                ? u"Show Sum (residual code below, if any)"_s
                                                : u"Show Scale Values"_s);
    if (kind == 2) {
        // The third row edits the number of columns of a choice.
        QLineEdit* step = line(u"tiedStep"_s);
        // A new choice shows 2 columns; 3 is stored through opColumnNumber, while "x" raises the
        // integer message and the edit falls back to the stored 3.
        QCOMPARE(step->text(), u"2"_s);
        step->setText(u"3"_s);
        Q_EMIT step->editingFinished();
        QCOMPARE(item.getIntOptionValue(opColumnNumber), 3);
        step->setText(u"x"_s);
        Q_EMIT step->editingFinished();
        QCOMPARE(m_prompter->messages.value(0), u"\"x\" is an invalid integer"_s);
        // Clears what the prompter recorded, so later checks and cleanup start from nothing.
        m_prompter->reset();
        QCOMPARE(step->text(), u"3"_s);
    }
}

void QEditTest::textDisplayShowsNoGroups() {
    show(m_q->add(2, 1));
    // The choice shown first would leave its groups visible if showing the text display did not
    // hide them.
    show(m_q->add(1, 2));
    for (const QString& name : {u"pIntegerOptions"_s, u"pnlSum"_s, u"pnlAnswers"_s,
                                u"gbCFOptions"_s, u"gbTextOptions"_s, u"tiCodeOptions"_s})
        QVERIFY2(!widget(name)->isVisibleTo(&edit()), qPrintable(name));
    QVERIFY(widget(u"tirgSubType"_s)->isVisibleTo(&edit()));
    // clear leaves the editor without an item: the main panel hides and the sub-type group is
    // disabled.
    edit().clear();
    QVERIFY(!widget(u"Panel1"_s)->isVisibleTo(&edit()));
    QVERIFY(!widget(u"tirgSubType"_s)->isEnabled());
}

// --- flags ------------------------------------------------------------------------

void QEditTest::flagTextEditsFollowTheirFlags() {
    TQuestion& choice = m_q->add(2, 1, "1=Yes\r\n2=No");
    show(choice);
    // Each check box sets the flag bit in its pair and enables the text edit below it; a second
    // click clears both again.
    const struct {
        QString check, edit;
        int bit;
    } pairs[] = {{u"ticbOwS"_s, u"tiedowsText"_s, 1},
                 {u"ticbOwoS"_s, u"tiedOwoSText"_s, 2},
                 {u"ticbNone"_s, u"tiedNoneText"_s, 4},
                 {u"ticbDK"_s, u"tiedDKText"_s, 8},
                 {u"ticbMultiSelect"_s, u"tiedMax"_s, 128}};
    for (const auto& p : pairs) {
        QVERIFY2(!line(p.edit)->isEnabled(), qPrintable(p.edit));
        box(p.check)->click();
        QVERIFY2(choice.getFlag(p.bit), qPrintable(p.check));
        QVERIFY2(line(p.edit)->isEnabled(), qPrintable(p.edit));
        box(p.check)->click();
        QVERIFY(!choice.getFlag(p.bit));
        QVERIFY(!line(p.edit)->isEnabled());
    }
    // A text typed below its flag lands in its option.
    box(u"ticbOwS"_s)->click();
    line(u"tiedowsText"_s)->setText(u"Other, please say"_s);
    Q_EMIT line(u"tiedowsText"_s)->editingFinished();
    // The typed text is stored on editingFinished, under the option OwSText.
    QCOMPARE(fromStd(choice.getOptions("OwSText")), u"Other, please say"_s);
    // The residual code of a numeric item follows "Show Sum".
    TQuestion& numeric = m_q->add(4, 2);
    show(numeric);
    QVERIFY(!line(u"tiedResidualCode"_s)->isEnabled());
    box(u"ticbShowSum"_s)->click();
    QVERIFY(numeric.getFlag(flag::ShowSum));
    QVERIFY(line(u"tiedResidualCode"_s)->isEnabled());
}

void QEditTest::batteryModeRedirectsFrameProperties() {
    TQuestion& grid = m_q->add(16, 4, "1=Good\r\n2=Bad", "1=Taste\r\n2=Price");
    show(grid);
    TfrGrids* g = edit().grids();
    // A grid with a battery opens on the Elements tab in battery editing, where the random and
    // sort boxes set RandB and SortB instead of RandC and SortC, and the sync field shows the
    // battery's number -4.
    QVERIFY(edit().batteryEditing());
    box(u"ticbRandC"_s)->click();
    box(u"ticbSort"_s)->click();
    QCOMPARE(grid.Flags & (flag::RandB | flag::SortB | flag::RandC | flag::SortC),
             flag::RandB | flag::SortB);
    QCOMPARE(line(u"tiedSyncQ"_s)->text(), u"-4"_s);
    QCOMPARE(gridCaptions(*g->cfEditor()), (QStringList{u"Taste"_s, u"Price"_s}));
    // Valid codes typed here go to the battery's text, read back by getValidBDText.
    g->validCodesEdit()->setText(u"#1=1;#2=2"_s);
    Q_EMIT g->validCodesEdit()->editingFinished();
    QCOMPARE(fromStd(grid.getValidBDText()), u"#1=1;#2=2"_s);

    // Tab 1 edits the item's own frame: the sync field shows 4, the valid-codes edit is empty, and
    // the same box now sets RandC.
    g->tabs()->setCurrentIndex(1);
    QVERIFY(!edit().batteryEditing());
    QVERIFY(!box(u"ticbRandC"_s)->isChecked());
    QCOMPARE(line(u"tiedSyncQ"_s)->text(), u"4"_s);
    QCOMPARE(g->validCodesEdit()->text(), QString());
    QCOMPARE(gridCaptions(*g->cfEditor()), (QStringList{u"Good"_s, u"Bad"_s}));
    box(u"ticbRandC"_s)->click();
    QVERIFY(grid.getFlag(flag::RandC));
    // The other-answer check of a horizontal grid is for the battery only.
    QVERIFY(!box(u"ticbOwS"_s)->isEnabled());
    g->tabs()->setCurrentIndex(0);
    QVERIFY(box(u"ticbOwS"_s)->isEnabled());
}

void QEditTest::gridSubTypeSurvivesReselecting() {
    TQuestion& grid = m_q->add(16, 1);
    show(grid);
    // Sub-type 17 is stored as an option while QType stays 16, and showing another item and then
    // this one again keeps 17 chosen.
    QVERIFY(options().subTypeGroup()->choose(17));
    QCOMPARE(grid.getIntOptionValue(opSubType), 17);
    QCOMPARE(grid.QType(), 16);
    show(m_q->add(2, 2));
    show(grid);
    QCOMPARE(options().subTypeGroup()->value(), 17);
    QCOMPARE(grid.getIntOptionValue(opSubType), 17);
}

void QEditTest::shareBatteryPage() {
    TQuestion& page = m_q->add(26, 5, {}, "1=Brand A\r\n2=Brand B");
    // Sub-type 26 with ShareBattery set is shown as 27, both in the SubType property and in the
    // group.
    page.setIntOptionValue(opSubType, 26);
    page.setFlag(flag::ShareBattery, true);
    show(page);
    QCOMPARE(edit().property("SubType").toInt(), 27);
    QCOMPARE(options().subTypeGroup()->value(), 27);
    // The shared battery is what the page edits.
    TfrGrids* g = edit().grids();
    QCOMPARE(g->tabs()->tabText(0), u"Elements"_s);
    QCOMPARE(gridCaptions(*g->cfEditor()), (QStringList{u"Brand A"_s, u"Brand B"_s}));
    QVERIFY(g->cfEditor()->isEnabled());
    QVERIFY(widget(u"pnlOwS"_s)->isVisibleTo(&edit()));
    // "Page Start" takes the sharing back; "Share Battery" gives it again.
    QVERIFY(options().subTypeGroup()->choose(26));
    // Choosing 26 clears the flag; choosing 27 sets it and stores 27 as the sub-type option.
    QVERIFY(!page.getFlag(flag::ShareBattery));
    QCOMPARE(edit().property("SubType").toInt(), 26);
    QVERIFY(options().subTypeGroup()->choose(27));
    QVERIFY(page.getFlag(flag::ShareBattery));
    QCOMPARE(page.getIntOptionValue(opSubType), 27);
}

void QEditTest::syncedFrameIsShownDisabledUntilUnsync() {
    m_q->add(2, 1, "1=Yes\r\n2=No");
    TQuestion& synced = m_q->add(2, 2);
    // SyncC 1 makes item 2 show item 1's frame, read-only.
    synced.SyncC = 1;
    show(synced);
    TfrGrids* g = edit().grids();
    QCOMPARE(gridCaptions(*g->cfEditor()), (QStringList{u"Yes"_s, u"No"_s}));
    QVERIFY(!g->cfEditor()->isEnabled());
    QCOMPARE(line(u"tiedSyncQ"_s)->text(), u"1"_s);
    auto* unsync = child<QPushButton>(&edit(), u"btnUnsync"_s);
    QVERIFY(unsync->isEnabled());
    // A commit of another item's frame writes nothing.
    QVERIFY(edit().commit());
    QCOMPARE(m_q->frameText(2), std::string("<none>"));

    // Unsync sets SyncC to the item's own number 2 and gives an empty, enabled frame; the paste
    // and commit then store it under 2 with "\r\n" endings, while item 1's frame stays unchanged.
    unsync->click();
    QCOMPARE(synced.SyncC, 2);
    QCOMPARE(line(u"tiedSyncQ"_s)->text(), u"2"_s);
    QVERIFY(!unsync->isEnabled());
    QVERIFY(g->cfEditor()->isEnabled());
    QCOMPARE(g->cfEditor()->rowCount(), 0);
    g->cfEditor()->paste(u"1 Agree\n2 Disagree"_s);
    QVERIFY(edit().commit());
    QCOMPARE(m_q->frameText(2), std::string("1=Agree\r\n2=Disagree"));
    QCOMPARE(m_q->frameText(1), std::string("1=Yes\r\n2=No"));

    // Linking again by CFID, and CFID 0 meaning the item's own frame.
    edit().setProperty("CFID", 1);
    QCOMPARE(gridCaptions(*g->cfEditor()), (QStringList{u"Yes"_s, u"No"_s}));
    QVERIFY(!g->cfEditor()->isEnabled());
    edit().setProperty("CFID", 0);
    // GetSyncC stays 2 after CFID 0, so the own frame stored above is shown and editable again.
    QCOMPARE(synced.GetSyncC(), 2);
    QCOMPARE(gridCaptions(*g->cfEditor()), (QStringList{u"Agree"_s, u"Disagree"_s}));
    QVERIFY(g->cfEditor()->isEnabled());
}

// --- the list editor ---------------------------------------------------------------

void QEditTest::listActions_data() {
    // rows holds the "code=caption" lines present before the action; current is the row made
    // current first, or -1 for none.
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("captions");
    // Leading numbers are read through "1)", "(2)", "[3]" and "4." marks; a line with no number
    // gets the next code, 5 here.
    QTest::newRow("paste five lines")
        << QString() << u"paste:1) Yes\n(2) No\n[3] Maybe\n4. Other\nDon't know"_s << -1
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}
        << QStringList{u"Yes"_s, u"No"_s, u"Maybe"_s, u"Other"_s, u"Don't know"_s};
    // A number alone is read as a caption and gets code 1.
    QTest::newRow("paste a number alone")
        << QString() << u"paste:12"_s << -1 << QStringList{u"1"_s} << QStringList{u"12"_s};
    // A paste replaces the rows, "9=Old" included. Leading blanks are skipped; ",", "=", a tab and
    // "]" each split code from caption, only at the first "="; blank lines and a lone "(" are
    // dropped.
    QTest::newRow("paste separators and blanks")
        << u"9=Old"_s << u"paste:  7,Seven\r\n\r\n(\n8=Eight = 8\n10\tTen\n20]Twenty"_s << -1
        << QStringList{u"7"_s, u"8"_s, u"10"_s, u"20"_s}
        << QStringList{u"Seven"_s, u"Eight = 8"_s, u"Ten"_s, u"Twenty"_s};
    // An empty paste keeps the rows.
    QTest::newRow("paste nothing")
        << u"1=Kept"_s << u"paste:"_s << -1 << QStringList{u"1"_s} << QStringList{u"Kept"_s};
    // Sorting compares codes as numbers, giving 9, 10, 100 rather than 10, 100, 9.
    QTest::newRow("sort") << u"10=Ten\n9=Nine\n100=Hundred"_s << u"sort"_s << 0
                          << QStringList{u"9"_s, u"10"_s, u"100"_s}
                          << QStringList{u"Nine"_s, u"Ten"_s, u"Hundred"_s};
    // numberUp reverses the codes while captions keep their rows; renumber gives 1, 2, 3 in row
    // order.
    QTest::newRow("number up") << u"1=a\n2=b\n3=c\n4=d"_s << u"numberUp"_s << 0
                               << QStringList{u"4"_s, u"3"_s, u"2"_s, u"1"_s}
                               << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    QTest::newRow("renumber down")
        << u"5=a\n9=b\n7=c"_s << u"renumber"_s << 0 << QStringList{u"1"_s, u"2"_s, u"3"_s}
        << QStringList{u"a"_s, u"b"_s, u"c"_s};
    // A move at the top or bottom edge changes nothing.
    QTest::newRow("move up") << u"1=a\n2=b\n3=c"_s << u"moveUp"_s << 2
                             << QStringList{u"1"_s, u"3"_s, u"2"_s}
                             << QStringList{u"a"_s, u"c"_s, u"b"_s};
    QTest::newRow("move up at the top")
        << u"1=a\n2=b"_s << u"moveUp"_s << 0 << QStringList{u"1"_s, u"2"_s}
        << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("move down at the bottom")
        << u"1=a\n2=b"_s << u"moveDown"_s << 1 << QStringList{u"1"_s, u"2"_s}
        << QStringList{u"a"_s, u"b"_s};
    // Inserts add a blank row above or below the current one; delete removes the current row.
    QTest::newRow("insert above") << u"1=a\n2=b"_s << u"insertAbove"_s << 1
                                  << QStringList{u"1"_s, QString(), u"2"_s}
                                  << QStringList{u"a"_s, QString(), u"b"_s};
    QTest::newRow("insert below") << u"1=a\n2=b"_s << u"insertBelow"_s << 1
                                  << QStringList{u"1"_s, u"2"_s, QString()}
                                  << QStringList{u"a"_s, u"b"_s, QString()};
    QTest::newRow("delete") << u"1=a\n2=b\n3=c"_s << u"delete"_s << 1 << QStringList{u"1"_s, u"3"_s}
                            << QStringList{u"a"_s, u"c"_s};
}

void QEditTest::listActions() {
    QFETCH(QString, rows);
    QFETCH(QString, action);
    QFETCH(int, current);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, captions);
    TCFEditor e;
    // Rows are split on "\n" only, so each data row is one "code=caption" line.
    if (!rows.isEmpty()) e.setLines(rows.split(u'\n'));
    if (current >= 0) e.setCurrentRow(current);
    if (action.startsWith(u"paste:"_s)) {
        e.paste(action.mid(6));
    } else {
        // Maps the short action names to QAction object names; an unknown name gives an empty
        // name, and child would abort.
        const QHash<QString, QString> names{{u"sort"_s, u"actSort"_s},
                                            {u"numberUp"_s, u"actReverseNumber"_s},
                                            {u"renumber"_s, u"actRenumber"_s},
                                            {u"moveUp"_s, u"actMoveUp"_s},
                                            {u"moveDown"_s, u"actMoveDown"_s},
                                            {u"insertAbove"_s, u"actInsertAbove"_s},
                                            {u"insertBelow"_s, u"actInsertBelow"_s},
                                            {u"delete"_s, u"actDelete"_s}};
        child<QAction>(&e, names.value(action))->trigger();
    }
    QCOMPARE(gridCodes(e), codes);
    QCOMPARE(gridCaptions(e), captions);
}

void QEditTest::pasteAsksFirstAndCancelKeepsRows() {
    TCFEditor e;
    e.setLines({u"1=Kept"_s});
    // The paste action reads the clipboard and first asks, quoting the text; Cancel keeps the old
    // rows and Yes replaces them.
    QApplication::clipboard()->setText(u"1 New\n2 Other"_s);
    m_prompter->answer(Answer::Cancel);
    child<QAction>(&e, u"actPaste"_s)->trigger();
    QCOMPARE(m_prompter->questions, QStringList{u"Do you want to paste \n1 New\n2 Other"_s});
    QCOMPARE(gridCaptions(e), QStringList{u"Kept"_s});
    m_prompter->answer(Answer::Yes);
    child<QAction>(&e, u"actPaste"_s)->trigger();
    QCOMPARE(gridCaptions(e), (QStringList{u"New"_s, u"Other"_s}));
}

void QEditTest::addEditAndRowEditing() {
    TQuestion& choice = m_q->add(2, 1, "1=Yes\r\nx=Odd\r\n4=No");
    show(choice);
    TCFEditor* e = edit().grids()->cfEditor();
    // Add is enabled only while the label edit holds text, and it is disabled again once adding
    // clears the edit.
    QVERIFY(!e->addButton()->isEnabled());
    QTest::keyClicks(e->labelEdit(), u"Maybe"_s);
    QVERIFY(e->addButton()->isEnabled());
    // The next code is one above the highest: among 1, x and 4, x counts as 0, so Maybe gets 5 and
    // becomes the current row.
    e->addButton()->click();
    // Codes that are no number count as 0 for the next code.
    QCOMPARE(gridCodes(*e), (QStringList{u"1"_s, u"x"_s, u"4"_s, u"5"_s}));
    QCOMPARE(e->labelEdit()->text(), QString());
    QVERIFY(!e->addButton()->isEnabled());
    QCOMPARE(e->currentRow(), 3);

    // A caption typed into a row without a code gives the row the next code.
    e->setCurrentRow(3);
    e->insertBelow();
    // The caption goes through the grid's own cell editor, a QLineEdit, and is committed with
    // Return; QTRY_COMPARE polls the event loop until the code appears or its timeout ends.
    e->grid()->setCurrentCell(4, 1);
    e->grid()->editItem(e->grid()->item(4, 1));
    auto* cell = qobject_cast<QLineEdit*>(e->grid()->indexWidget(e->grid()->model()->index(4, 1)));
    QVERIFY(cell);
    cell->setText(u"Later"_s);
    QTest::keyClick(cell, Qt::Key_Return);
    // The new row gets 6, one above the 5 just added.
    QTRY_COMPARE(e->code(4), u"6"_s);

    // The line that is no code stops the commit with the platform's message.
    QVERIFY(!edit().commit());
    QCOMPARE(m_prompter->messages, QStringList{u"\"x\" is an invalid integer"_s});
    m_prompter->reset();
    e->setCurrentRow(1);
    // With the "x" row removed, the commit stores every row with "\r\n" endings.
    e->deleteRow();
    QVERIFY(edit().commit());
    QCOMPARE(m_q->frameText(1), std::string("1=Yes\r\n4=No\r\n5=Maybe\r\n6=Later"));
}

void QEditTest::duplicatedCodeBlocksTabChangeAndCommit() {
    TQuestion& grid = m_q->add(16, 3, "1=Good", "1=Taste\r\n2=Price");
    show(grid);
    TfrGrids* g = edit().grids();
    // Code 2 is already taken by Price in the battery.
    g->cfEditor()->addCode(u"2"_s, u"Colour"_s);
    g->tabs()->setCurrentIndex(1);
    // The tab change is refused: the battery tab stays current and the stored battery is
    // unchanged.
    QCOMPARE(m_prompter->messages, QStringList{u"Code 2 is duplicated"_s});
    QCOMPARE(g->tabs()->currentIndex(), 0);
    QVERIFY(edit().batteryEditing());
    QCOMPARE(m_q->frameText(-3), std::string("1=Taste\r\n2=Price"));
    m_prompter->reset();
    QVERIFY(!edit().commit());
    QCOMPARE(m_prompter->messages, QStringList{u"Code 2 is duplicated"_s});
    m_prompter->reset();
    // Fixed, the tab changes and the battery is stored.
    g->cfEditor()->setCurrentRow(2);
    // renumberDown on the third row turns its 2 into 3; the tab change then goes through and
    // stores the battery.
    g->cfEditor()->renumberDown();
    g->tabs()->setCurrentIndex(1);
    QCOMPARE(g->tabs()->currentIndex(), 1);
    QCOMPARE(m_q->frameText(-3), std::string("1=Taste\r\n2=Price\r\n3=Colour"));
}

void QEditTest::textEditorKeepsOptionsWithTheirCodes() {
    TQuestion& form = m_q->add(19, 6, {}, "1=Name\r\n2=Email");
    show(form);
    TCFEditor* e = edit().grids()->cfEditor();
    // The Email row's input type is set before the text editor opens.
    e->rowObject(1)->setInputType(itEmail);
    // onDialog answers the text editor when it opens; it rejects unless the text is the
    // "code=caption" lines joined by "\n", so the checks below fail if the text differs.
    m_prompter->onDialog([](QDialog& d) {
        auto& editor = static_cast<TTextEditor&>(d);
        if (editor.text() != u"1=Name\n2=Email"_s) return int(QDialog::Rejected);
        editor.setText(u"2=E-mail address\n1=Name\nPhone\n"_s);
        return int(QDialog::Accepted);
    });
    e->openTextEditor();
    // Reordering keeps each row's options with its code, so the E-mail row keeps itEmail; "Phone"
    // without a code gets 3, and the trailing empty line adds no row.
    QCOMPARE(gridCodes(*e), (QStringList{u"2"_s, u"1"_s, u"3"_s}));
    QCOMPARE(gridCaptions(*e), (QStringList{u"E-mail address"_s, u"Name"_s, u"Phone"_s}));
    QCOMPARE(e->rowObject(0)->inputType(), itEmail);
    QVERIFY(e->rowObject(2));
    // The commit stores those options in the battery frame under -6.
    QVERIFY(edit().commit());
    const TCodeFrame* stored = m_q->q.frames.find(-6);
    QCOMPARE(stored->codeItem(0)->inputType(), itEmail);
}

void QEditTest::validationsAndValidCodes() {
    TQuestion& choice = m_q->add(2, 8, "1=Yes\r\n2=No");
    // Definitions are "condition\message" lines; the grid shows the two of them plus one empty row
    // at the end, 3 in all.
    choice.setValidationDefs("#@>0\\Pick one\r\n#@<3\\Too many");
    show(choice);
    TfrGrids* g = edit().grids();
    QCOMPARE(g->validations()->rowCount(), 3);
    QCOMPARE(g->validations()->cellText(1, 1), u"Too many"_s);
    g->validations()->setCellText(0, 1, u"Choose at least one"_s);
    // Clearing both cells of a row drops it, and a condition without a message is stored with an
    // empty message after "\".
    g->validations()->setCellText(1, 0, QString());
    g->validations()->setCellText(1, 1, QString());
    g->validations()->setCellText(2, 0, u"#@<>2"_s);
    QVERIFY(edit().commit());
    QCOMPARE(fromStd(choice.getValidationDefs()), u"#@>0\\Choose at least one\r\n#@<>2\\"_s);

    // The valid codes split strictly at ";" into the text editor's lines.
    g->validCodesEdit()->setText(u"#3=1; #4=2;"_s);
    Q_EMIT g->validCodesEdit()->editingFinished();
    m_prompter->onDialog([](QDialog& d) {
        auto& editor = static_cast<TTextEditor&>(d);
        // Splitting keeps the space before "#4=2", and the trailing ";" gives an empty last line;
        // joining back uses ";" with no trailing separator.
        if (editor.text() != u"#3=1\n #4=2\n"_s) return int(QDialog::Rejected);
        editor.setText(u"#3=1\n#5=1\n"_s);
        return int(QDialog::Accepted);
    });
    g->validCodesButton()->click();
    QCOMPARE(g->validCodesEdit()->text(), u"#3=1;#5=1"_s);
    QCOMPARE(fromStd(choice.getValidCDText()), u"#3=1;#5=1"_s);
}

// --- computing items -------------------------------------------------------------

void QEditTest::controlRulesLoadAndStore() {
    // The condition in the frame's caption ("age>30" before "\Older") wins over the first entry of
    // the valid-codes text; the second rule takes its condition from the second entry.
    TQuestion& variable = m_q->add(18, 9, "3=age>30\\Older\r\n4=Young");
    variable.setValidCDText("ignored;age<=30");
    show(variable);
    TfrGrid* g = edit().controls()->grid();
    QCOMPARE(g->ruleCount(), 2);
    QCOMPARE(g->cell(0, TfrGrid::ConditionColumn), u"age>30"_s);
    QCOMPARE(g->cell(0, TfrGrid::LabelColumn), u"Older"_s);
    QCOMPARE(g->cell(1, TfrGrid::ConditionColumn), u"age<=30"_s);
    // A commit splits each rule back: labels go into the frame, and conditions, joined by ";", go
    // into the valid-codes text.
    QVERIFY(edit().commit());
    QCOMPARE(m_q->frameText(9), std::string("3=Older\r\n4=Young"));
    QCOMPARE(fromStd(variable.getValidCDText()), u"age>30;age<=30"_s);

    // A middle rule without a condition keeps its place; a rule without a
    // code goes with its condition; no separator trails.
    g->appendRule(u"5"_s, QString(), QString(), u"Middle"_s);
    g->appendRule(QString(), u"lost"_s, QString(), u"No code"_s);
    // The condition is trimmed to "x=1", and the third value appears in neither stored text.
    g->appendRule(u"6"_s, u"  x=1 "_s, u"ignored"_s, u"Last"_s);
    g->setCurrentRule(0);
    g->deleteRule();
    QVERIFY(edit().commit());
    // The rules left are 4 (age<=30), 5 (no condition) and 6 (x=1), so the conditions read
    // "age<=30;;x=1"; the "No code" rule and its "lost" condition are gone.
    QCOMPARE(m_q->frameText(9), std::string("4=Young\r\n5=Middle\r\n6=Last"));
    QCOMPARE(fromStd(variable.getValidCDText()), u"age<=30;;x=1"_s);

    // Deleting every rule empties the frame.
    while (g->ruleCount() > 0) {
        g->setCurrentRule(0);
        g->deleteRule();
    }
    QVERIFY(edit().commit());
    QCOMPARE(m_q->frameText(9), std::string());
    QCOMPARE(fromStd(variable.getValidCDText()), QString());

    // A skip without any frame gets its own on the first rule.
    TQuestion& skip = m_q->add(21, 10);
    show(skip);
    edit().controls()->grid()->appendRule(u"12"_s, u"#9=4"_s, QString(), QString());
    QVERIFY(edit().commit());
    // SyncC becomes the skip's own number 10, and a rule with no label is stored as "12=".
    QCOMPARE(skip.SyncC, 10);
    QCOMPARE(m_q->frameText(10), std::string("12="));
    QCOMPARE(fromStd(skip.getValidCDText()), u"#9=4"_s);
}

void QEditTest::controlRuleCodeCheck() {
    // The grid stands alone here, yet its messages still reach m_prompter.
    TfrGrid g;
    g.appendRule(u"x"_s, QString(), QString(), u"a"_s);
    g.appendRule(u"4"_s, QString(), QString(), u"b"_s);
    g.appendRule(QString(), QString(), QString(), u"c"_s);
    // Leaving the label cell of a row with no code gives it the next code: x counts as 0 beside 4,
    // so 5.
    g.checkCode(2, TfrGrid::LabelColumn);
    QCOMPARE(g.cell(2, TfrGrid::CodeColumn), u"5"_s);
    g.setCell(1, TfrGrid::CodeColumn, u" 7 "_s);
    // Leaving another column trims the code to "7".
    g.checkCode(1, TfrGrid::ConditionColumn);
    QCOMPARE(g.cell(1, TfrGrid::CodeColumn), u"7"_s);
    // A code cleared in its own column stays blank.
    g.setCell(1, TfrGrid::CodeColumn, QString());
    g.checkCode(1, TfrGrid::CodeColumn);
    QCOMPARE(g.cell(1, TfrGrid::CodeColumn), QString());
    // A negative code is refused with a message and cleared.
    g.setCell(1, TfrGrid::CodeColumn, u"-5"_s);
    g.checkCode(1, TfrGrid::CodeColumn);
    QCOMPARE(g.cell(1, TfrGrid::CodeColumn), QString());
    QCOMPARE(m_prompter->messages, QStringList{u"Enter 0 or positive number only"_s});
    m_prompter->reset();
    // Sorting stops at a code that is no number.
    g.sortDown();
    QCOMPARE(m_prompter->messages.size(), 1);
    m_prompter->reset();
    g.setCell(0, TfrGrid::CodeColumn, u"9"_s);
    g.setCell(1, TfrGrid::CodeColumn, u"10"_s);
    // Codes 9, 10 and 5 sort up to 5, 9, 10, so the labels read c, a, b.
    g.sortDown();
    QCOMPARE((QStringList{g.cell(0, TfrGrid::LabelColumn), g.cell(1, TfrGrid::LabelColumn),
                          g.cell(2, TfrGrid::LabelColumn)}),
             (QStringList{u"c"_s, u"a"_s, u"b"_s}));
}

// --- user-defined forms --------------------------------------------------------------

void QEditTest::userDefinedFormCodeOptions() {
    show(m_q->add(2, 1, "1=Yes"));
    // Showing the choice first proves that the form switches battery editing on, rather than
    // leaving it over from before.
    QVERIFY(!edit().batteryEditing());
    TQuestion& form = m_q->add(19, 6, {}, "1=Name\r\n2=Email");
    show(form);
    QVERIFY(edit().batteryEditing());
    CodeOptionsGrid* grid = options().codeOptionsGrid();
    // A form shows the code-options grid in place of pnlCFOptions.
    QVERIFY(grid->isVisibleTo(&edit()));
    QVERIFY(!widget(u"pnlCFOptions"_s)->isVisibleTo(&edit()));
    TCFEditor* e = edit().grids()->cfEditor();
    e->setCurrentRow(1);
    // selectedRow counts from 1, so grid row 1 is row 2.
    QCOMPARE(edit().selectedRow(), 2);
    QCOMPARE(grid->valueText(u"InputType"_s), u"itText"_s);
    // Entry 8 of the InputType choices is itEmail.
    QCOMPARE(grid->choicesOf(grid->rowOf(u"InputType"_s)).value(8), u"itEmail"_s);
    grid->editValue(u"InputType"_s, u"itEmail"_s);
    // "many" is refused with one message, and Max shows 9999999.
    grid->editValue(u"Max"_s, u"many"_s);
    QCOMPARE(grid->valueText(u"Max"_s), u"9999999"_s);
    QCOMPARE(m_prompter->messages.size(), 1);
    m_prompter->reset();
    // A row beyond the list changes nothing.
    edit().setProperty("SelectedRow", 3);
    // With two rows, SelectedRow can only be 1 or 2.
    QCOMPARE(edit().selectedRow(), 2);
    QCOMPARE(grid->valueText(u"InputType"_s), u"itEmail"_s);
    // A new row of a form carries options of its own.
    e->addCode(QString(), u"Phone"_s);
    QVERIFY(e->rowObject(2));
    // The commit keeps row 2's itEmail and stores three rows under -6.
    QVERIFY(edit().commit());
    const TCodeFrame* stored = m_q->q.frames.find(-6);
    QCOMPARE(stored->codeItem(1)->inputType(), itEmail);
    QCOMPARE(stored->count(), 3);
    // Deleting the row whose options are shown lets the grid go of them;
    // it shows the row that becomes current.
    e->setCurrentRow(1);
    TCodeItem* deleted = e->rowObject(1);
    e->deleteRow();
    QVERIFY(grid->object() != deleted);
    QCOMPARE(grid->object(), e->rowObject(e->currentRow()));
}

// --- head ---------------------------------------------------------------------------

void QEditTest::headStoresOnCtrlSOnly() {
    TQuestion& item = m_q->add(2, 12);
    item.setQText("Old");
    show(item);
    TfrQHead* head = edit().head();
    // The head shows the item's number and text.
    QCOMPARE(head->numberLabel()->text(), u"12"_s);
    QCOMPARE(head->textMemo()->toPlainText(), u"Old"_s);
    head->textMemo()->setPlainText(u"Which brands\ndo you know?"_s);
    // Ctrl+Shift+S stores nothing; plain Ctrl+S stores the memo with "\n" turned into "\r\n".
    QTest::keyClick(head->textMemo(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(fromStd(item.getQText()), u"Old"_s);
    QTest::keyClick(head->textMemo(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fromStd(item.getQText()), u"Which brands\r\ndo you know?"_s);
    head->nameEdit()->setText(u"BRANDS"_s);
    // F3 in the name edit stores the name.
    QTest::keyClick(head->nameEdit(), Qt::Key_F3);
    QCOMPARE(item.QName(), std::string("BRANDS"));
    // A commit stores what is still being typed.
    head->askIfEdit()->setText(u"#3=1"_s);
    head->titleEdit()->setText(u"Awareness"_s);
    QVERIFY(edit().commit());
    QCOMPARE(item.getOptions("AskIf"), std::string("#3=1"));
    QCOMPARE(item.getOptions("Title"), std::string("Awareness"));
    // Labels are cut to 20 characters.
    edit().setProperty("QName", u"ÄÖÜabcdefghijklmnopqrstuvwxyz"_s);
    // The kept text is 17 characters, which is 20 bytes in UTF-8, as each of Ä, Ö and Ü takes two.
    QCOMPARE(edit().property("QName").toString(), u"ÄÖÜabcdefghijklmn"_s);
}

void QEditTest::propertiesWithoutItem() {
    // With no item, reads give -1, 0, false and empty text; writes are accepted but not kept, the
    // commit succeeds, and nothing is marked modified.
    QCOMPARE(edit().property("QType").toInt(), -1);
    QCOMPARE(edit().property("QNumber").toInt(), 0);
    QCOMPARE(edit().property("Required").toBool(), false);
    QCOMPARE(edit().property("AskIf").toString(), QString());
    QVERIFY(edit().setProperty("Required", true));
    QVERIFY(edit().setProperty("QName", u"X"_s));
    QCOMPARE(edit().property("QName").toString(), QString());
    QVERIFY(edit().commit());
    QVERIFY(!edit().takeModified());
}

int main(int argc, char** argv) {
    // A QApplication is needed for the widgets and the clipboard; qExec runs the private slots,
    // with init and cleanup around each test.
    QApplication app(argc, argv);
    QEditTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "qedit_test.moc"
