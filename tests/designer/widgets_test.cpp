// The platform pieces of the GUI: the word-wrapped grid, and the data-aware
// pieces over MemTable (table model, grid, navigator, edits).

#include "base/mem_table.h"
#include "testkit/scripted_prompter.h"
#include "widgets/data_edits.h"
#include "widgets/data_grid.h"
#include "widgets/data_source.h"
#include "widgets/navigator.h"
#include "widgets/wrap_grid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace zerol;

// Each private slot is one QtTest case, run in the order declared; a slot ending in _data is not a
// case of its own but fills the rows that the slot of the same name then runs once each.
class WidgetsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wrapGridFitsRowsToTallestCell();
    void wrapGridEditRefitsBeforeEditingDone();
    void wrapGridRefitsOnColumnResize();
    void wrapGridMovesRows_data();
    void wrapGridMovesRows();

    void modelShowsRowsAndIndicator();
    void gridAndCursorFollowEachOther();
    void gridEditPostsWhenLeavingTheRow();
    void refusedPostKeepsTheEditedRow();
    void insertedRowIsCancelledOnLeavingOnlyWhenUntouched();
    void ctrlDeleteAsksFirst_data();
    void ctrlDeleteAsksFirst();
    void navigatorEnablesWhatTheStateAllows_data();
    void navigatorEnablesWhatTheStateAllows();
    void boundEditsShowAndWriteTheCurrentRow();
    void readOnlySourceRefusesChanges();
};

namespace {

// The height of one text line in the grid's font, the unit in which the row-fit checks bound a
// fitted row.
int lineHeight(const WrapGrid& g) {
    return QFontMetrics(g.font()).lineSpacing();
}

// Types text into a cell through the grid's own editor and ends the edit
// with Return, as a user does.
void editCell(WrapGrid& g, int row, int column, const QString& text) {
    g.setCurrentCell(row, column);
    g.editItem(g.item(row, column));
    // The open editor is found as the index widget of that cell; the QVERIFY ends the helper if no
    // QLineEdit sits there, and the Return key is then sent to that editor as a user's would be.
    auto* editor = qobject_cast<QLineEdit*>(g.indexWidget(g.model()->index(row, column)));
    QVERIFY(editor);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits and closes the editor from a queued call.
    QTRY_VERIFY(!g.indexWidget(g.model()->index(row, column)));
}

} // namespace

// Row 0 holds a one-line and a three-line cell, so the fitted height must follow the taller one:
// with a line spacing of 15 it lies from 45 up to but not including 60, plus twice CellMargin. Row
// 1, with one short word and an empty cell, must stay at the header's default height.
void WidgetsTest::wrapGridFitsRowsToTallestCell() {
    WrapGrid g(2, 2);
    g.resize(400, 300);
    g.setColumnWidth(0, 150);
    g.setColumnWidth(1, 150);
    // Read before any text is set: the default section size is the floor a fitted row keeps when
    // its text needs less.
    const int minimum = g.verticalHeader()->defaultSectionSize();
    g.setCellText(0, 0, u"one"_s);
    g.setCellText(0, 1, u"first\nsecond\nthird"_s);
    g.setCellText(1, 0, u"short"_s);
    g.fitAllRows();

    const int three = g.rowHeight(0);
    // QVERIFY2 adds the measured height to the failure message.
    QVERIFY2(three >= 3 * lineHeight(g) + 2 * WrapGrid::CellMargin,
             qPrintable(QString::number(three)));
    QVERIFY(three < 4 * lineHeight(g) + 2 * WrapGrid::CellMargin);
    QCOMPARE(g.rowHeight(1), minimum);
}

// A three-line cell is edited to empty; editingDone must fire only after the row has been refit,
// so the handler sees the default height and not the old, taller one.
void WidgetsTest::wrapGridEditRefitsBeforeEditingDone() {
    WrapGrid g(1, 1);
    g.resize(300, 200);
    g.setColumnWidth(0, 200);
    g.setCellText(0, 0, u"a\nb\nc"_s);
    g.fitAllRows();
    // Shown before editing, unlike the other grid cases, since this one goes through the grid's
    // own item editor and key events.
    g.show();
    const int minimum = g.verticalHeader()->defaultSectionSize();
    QVERIFY(g.rowHeight(0) > minimum);

    // -1 stays if editingDone never fires, and the final comparison then fails, since no row
    // height is negative.
    int heightAtSignal = -1;
    connect(&g, &WrapGrid::editingDone, &g, [&](int row, int column) {
        QCOMPARE(row, 0);
        QCOMPARE(column, 0);
        heightAtSignal = g.rowHeight(0);
    });
    editCell(g, 0, 0, QString());
    QCOMPARE(g.cellText(0, 0), QString());
    QCOMPARE(heightAtSignal, minimum);
}

// No fitAllRows after the width changes: narrowing the column to 60 must wrap the caption and grow
// the row by itself, and widening back to 600 must give the exact first height, so the refit also
// shrinks.
void WidgetsTest::wrapGridRefitsOnColumnResize() {
    WrapGrid g(1, 1);
    g.setColumnWidth(0, 600);
    g.setCellText(0, 0, u"a rather long caption that wraps once the column gets narrow"_s);
    g.fitAllRows();
    const int wide = g.rowHeight(0);
    g.setColumnWidth(0, 60);
    QVERIFY(g.rowHeight(0) > wide);
    g.setColumnWidth(0, 600);
    QCOMPARE(g.rowHeight(0), wide);
}

// Each row names the row to move, the direction, whether the move is expected to happen, and
// column 0 read top to bottom afterwards; the first row cannot go up and the last cannot go down,
// so those two return false and leave ABC.
void WidgetsTest::wrapGridMovesRows_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("order");
    QTest::newRow("middle up") << 1 << true << true << u"BAC"_s;
    QTest::newRow("middle down") << 1 << false << true << u"ACB"_s;
    QTest::newRow("first up") << 0 << true << false << u"ABC"_s;
    QTest::newRow("last down") << 2 << false << false << u"ABC"_s;
}

void WidgetsTest::wrapGridMovesRows() {
    QFETCH(int, row);
    QFETCH(bool, up);
    QFETCH(bool, moved);
    QFETCH(QString, order);
    // Column 1 holds the lower-case of column 0 on each row, so the read-back loop can check that
    // a move carries whole rows and not just the first cell.
    WrapGrid g(3, 2);
    const QString letters = u"ABC"_s;
    for (int r = 0; r < 3; ++r) {
        g.setCellText(r, 0, letters.mid(r, 1));
        g.setCellText(r, 1, letters.mid(r, 1).toLower());
    }
    // Calls moveRowUp or moveRowDown as the data row says and compares its bool result: middle up
    // swaps rows 0 and 1, giving BAC.
    QCOMPARE(up ? g.moveRowUp(row) : g.moveRowDown(row), moved);
    QString got;
    for (int r = 0; r < 3; ++r) {
        got += g.cellText(r, 0);
        QCOMPARE(g.cellText(r, 1), g.cellText(r, 0).toLower());
    }
    QCOMPARE(got, order);
}

namespace {

// Three projects, as a server list arrives: pid, a title, an active flag
// and a start date.
void fillProjects(MemTable& t) {
    // The field list is reset and set up before open, and each appended record gives its values in
    // field order. Value() leaves a field null, so only pid 12 has a start date, held as the day
    // number 45000.0. first() leaves the cursor on pid 11, the record each test starts from.
    t.clearFields();
    t.addField("pid", FieldType::Integer);
    t.addField("Project_desc", FieldType::String, 100);
    t.addField("project_ACTIVE", FieldType::String, 5);
    t.addField("startdate", FieldType::Date);
    t.open();
    t.appendRecord({Value(11), Value("Brand tracking"), Value("True"), Value()});
    t.appendRecord({Value(12), Value("Ad test"), Value("False"), Value(45000.0)});
    t.appendRecord({Value(13), Value("Usage"), Value("True"), Value()});
    t.first();
}

// Members are built in declaration order and destroyed in reverse, so the grid goes before the
// source it shows and the source before the table it reads.
struct GridFixture {
    MemTable table;
    DataSource source;
    DataGrid grid;
    GridFixture() {
        fillProjects(table);
        source.setTable(&table);
        // Only two of the four fields become columns, each with a caption: column 0 is pid and
        // column 1 Project_desc.
        grid.setDataSource(&source,
                           {{u"pid"_s, u"Project ID"_s}, {u"Project_desc"_s, u"Description"_s}});
        grid.resize(400, 300);
    }
    // The display text of a grid cell, read through the model and not the table, so it shows what
    // the user would see.
    QString cell(int row, int column) const {
        return grid.model()->index(row, column).data().toString();
    }
};

} // namespace

// Only the current row's vertical header carries a marker character; the other rows' headers are
// empty strings. Row 0 is current here because fillProjects ends with first().
void WidgetsTest::modelShowsRowsAndIndicator() {
    GridFixture f;
    QAbstractItemModel* m = f.grid.model();
    QCOMPARE(m->rowCount(), 3);
    QCOMPARE(m->columnCount(), 2);
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), u"Description"_s);
    QCOMPARE(f.cell(1, 0), u"12"_s);
    QCOMPARE(f.cell(2, 1), u"Usage"_s);
    QCOMPARE(m->headerData(0, Qt::Vertical).toString(), QString(QChar(0x25b6)));
    QCOMPARE(m->headerData(1, Qt::Vertical).toString(), QString());

    // A record appended behind the model's back shows after a refresh.
    f.table.appendRecord({Value(14), Value("Late"), Value("True"), Value()});
    f.source.refresh();
    QCOMPARE(m->rowCount(), 4);
    QCOMPARE(f.cell(3, 1), u"Late"_s);
}

// Grid rows count from 0 and table record numbers from 1: making grid row 2 current moves the
// table to record 3 and fires afterScroll; moving the source back to the first record puts the
// grid on row 0 again.
void WidgetsTest::gridAndCursorFollowEachOther() {
    GridFixture f;
    int scrolls = 0;
    f.table.afterScroll = [&](MemTable&) { ++scrolls; };
    f.grid.setCurrentIndex(f.grid.model()->index(2, 1));
    QCOMPARE(f.table.recNo(), 3);
    QVERIFY(scrolls > 0);
    f.source.first();
    QCOMPARE(f.grid.currentIndex().row(), 0);
}

// setData on row 1 puts the source in edit on record 2 and changes that row's header to the edit
// marker; the change reaches the table only when the grid leaves the row, which posts it and drops
// the edit state.
void WidgetsTest::gridEditPostsWhenLeavingTheRow() {
    GridFixture f;
    QAbstractItemModel* m = f.grid.model();
    QVERIFY(m->setData(m->index(1, 1), u"Ad test 2"_s));
    QVERIFY(f.source.editing());
    QCOMPARE(f.table.recNo(), 2);
    QCOMPARE(f.cell(1, 1), u"Ad test 2"_s);
    QCOMPARE(m->headerData(1, Qt::Vertical).toString(), QString(QChar(0x270e)));

    f.grid.setCurrentIndex(m->index(0, 0));
    QVERIFY(!f.source.editing());
    QCOMPARE(f.table.recNo(), 1);
    // locate moves the table's cursor to pid 12, so field() then reads that record's stored value.
    QVERIFY(f.table.locate("pid", {Value(12)}));
    QCOMPARE(f.table.field("Project_desc").asString(), std::string("Ad test 2"));
}

// A beforePost hook returning false refuses every post. Leaving the edited row then fails: the
// source stays in edit, the table stays on record 1 and the grid goes back to row 0; cancel then
// restores the stored text.
void WidgetsTest::refusedPostKeepsTheEditedRow() {
    GridFixture f;
    f.table.beforePost = [](MemTable&) { return false; };
    QAbstractItemModel* m = f.grid.model();
    QVERIFY(m->setData(m->index(0, 1), u"Changed"_s));
    f.grid.setCurrentIndex(m->index(2, 0));
    QVERIFY(f.source.editing());
    QCOMPARE(f.table.recNo(), 1);
    QCOMPARE(f.grid.currentIndex().row(), 0);
    QVERIFY(f.source.cancel());
    QCOMPARE(f.cell(0, 1), u"Brand tracking"_s);
}

// Insert on row 1 adds a record at that grid row, pushing the old row 1 down to row 2, and marks
// its header with an asterisk. Moving focus away from the grid cancels the insert when no field
// was set and keeps it when one was, so the pass with touched true ends still inserting.
void WidgetsTest::insertedRowIsCancelledOnLeavingOnlyWhenUntouched() {
    for (bool touched : {false, true}) {
        // The window goes last: the grid and the edit leave it first.
        QWidget window;
        GridFixture f;
        QLineEdit elsewhere;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&f.grid);
        layout->addWidget(&elsewhere);
        window.show();
        // Waits until the window is exposed so that the focus moves below act on a visible grid.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        f.grid.setFocus();
        f.grid.setCurrentIndex(f.grid.model()->index(1, 0));
        QTest::keyClick(&f.grid, Qt::Key_Insert);
        QVERIFY(f.source.inserting());
        QCOMPARE(f.grid.model()->rowCount(), 4);
        QCOMPARE(f.source.currentRow(), 1);
        QCOMPARE(f.grid.model()->headerData(1, Qt::Vertical).toString(), u"*"_s);
        QCOMPARE(f.cell(2, 1), u"Ad test"_s);
        if (touched) f.source.setFieldText(u"Project_desc"_s, u"New one"_s);
        elsewhere.setFocus();
        // Focus changes arrive through the event loop, so the check waits until the line edit
        // really has focus before reading the source's state.
        QTRY_VERIFY(elsewhere.hasFocus());
        QCOMPARE(f.source.inserting(), touched);
    }
}

void WidgetsTest::ctrlDeleteAsksFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("cancel keeps the row") << false;
    QTest::newRow("yes deletes it") << true;
}

// The reply is queued before the key press, and the prompter's record must then hold exactly one
// question. Yes deletes the current record, pid 12 on row 1, leaving 2 rows and no match for
// locate; Cancel leaves all 3.
void WidgetsTest::ctrlDeleteAsksFirst() {
    QFETCH(bool, yes);
    test::ScriptedPrompter prompts;
    GridFixture f;
    f.grid.setCurrentIndex(f.grid.model()->index(1, 0));
    prompts.answer(yes ? Answer::Yes : Answer::Cancel);
    QTest::keyClick(&f.grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(prompts.questions, QStringList{u"Delete record?"_s});
    QCOMPARE(f.grid.model()->rowCount(), yes ? 2 : 3);
    QCOMPARE(f.table.locate("pid", {Value(12)}), !yes);
}

// The enabled string has one character per button in the order of the column comment, + for
// enabled and . for disabled. In browse on the first row First and Prior are off; Post and Cancel
// come on only while editing or inserting; an empty table allows Insert alone; read-only, still on
// the first row, leaves only Next and Last.
void WidgetsTest::navigatorEnablesWhatTheStateAllows_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("enabled"); // First Prior Next Last Insert Delete Edit Post Cancel
    QTest::newRow("browse, first row") << u"first"_s << u"..+++++.."_s;
    QTest::newRow("browse, last row") << u"last"_s << u"++..+++.."_s;
    QTest::newRow("editing") << u"edit"_s << u"....++.++"_s;
    QTest::newRow("inserting") << u"insert"_s << u"....++.++"_s;
    QTest::newRow("empty") << u"empty"_s << u"....+...."_s;
    QTest::newRow("read-only") << u"readonly"_s << u"..++....."_s;
}

void WidgetsTest::navigatorEnablesWhatTheStateAllows() {
    QFETCH(QString, state);
    QFETCH(QString, enabled);
    // Each data row builds its own table and source, and at most one of the state branches below
    // runs, chosen by the state name.
    MemTable table;
    fillProjects(table);
    DataSource source;
    source.setTable(&table);
    DbNavigator nav;
    nav.setDataSource(&source);
    if (state == u"last"_s) source.last();
    if (state == u"edit"_s) source.edit();
    if (state == u"insert"_s) source.insert();
    if (state == u"empty"_s) {
        table.emptyTable();
        source.refresh();
    }
    if (state == u"readonly"_s) source.setReadOnly(true);
    using B = DbNavigator::Button;
    const B order[] = {B::First,  B::Prior, B::Next, B::Last,  B::Insert,
                       B::Delete, B::Edit,  B::Post, B::Cancel};
    QString got;
    // Builds the + and . string in the same button order as the data rows.
    for (B b : order)
        got += nav.button(b)->isEnabled() ? u'+' : u'.';
    QCOMPARE(got, enabled);
}

// The edits are bound with names that differ in case from the fields, such as project_desc for
// Project_desc, and still show the values, so the field lookup ignores case. The check box shows
// the strings True and False as checked and unchecked; a null date shows as an invalid QDate.
void WidgetsTest::boundEditsShowAndWriteTheCurrentRow() {
    MemTable table;
    fillProjects(table);
    DataSource source;
    source.setTable(&table);
    DbEdit title;
    title.bind(&source, u"project_desc"_s);
    DbCheckBox active;
    active.bind(&source, u"project_ACTIVE"_s);
    DbDateEdit start;
    start.bind(&source, u"startdate"_s);

    QCOMPARE(title.text(), u"Brand tracking"_s);
    QVERIFY(active.isChecked());
    QVERIFY(!start.value().isValid());
    source.next();
    QCOMPARE(title.text(), u"Ad test"_s);
    QVERIFY(!active.isChecked());
    // Day 45000 of the platform's calendar.
    QCOMPARE(start.value(), QDate(2023, 3, 15));

    // The typed blank and B land after the current text, and typing puts the source in edit;
    // clicking the check box turns False into True, and an invalid date writes a null, as the
    // checks after post show.
    QTest::keyClicks(&title, u" B"_s);
    QVERIFY(source.editing());
    active.click();
    start.setValue(QDate());
    QVERIFY(source.post());
    QVERIFY(table.locate("pid", {Value(12)}));
    QCOMPARE(table.field("Project_desc").asString(), std::string("Ad test B"));
    QCOMPARE(table.field("project_ACTIVE").asString(), std::string("True"));
    QVERIFY(table.field("startdate").isNull());
}

// Making the source read-only reaches everything bound to it: the edit turns read-only, grid cells
// lose ItemIsEditable and setData fails, and Insert or Ctrl+Delete on the grid neither change the
// rows nor put any question to the prompter.
void WidgetsTest::readOnlySourceRefusesChanges() {
    test::ScriptedPrompter prompts;
    GridFixture f;
    DbEdit title;
    title.bind(&f.source, u"Project_desc"_s);
    f.source.setReadOnly(true);
    QVERIFY(title.isReadOnly());
    QAbstractItemModel* m = f.grid.model();
    QVERIFY(!(m->flags(m->index(0, 1)) & Qt::ItemIsEditable));
    QVERIFY(!m->setData(m->index(0, 1), u"x"_s));
    QTest::keyClick(&f.grid, Qt::Key_Insert);
    QTest::keyClick(&f.grid, Qt::Key_Delete, Qt::ControlModifier);
    QVERIFY(!f.source.editing());
    QCOMPARE(m->rowCount(), 3);
    QVERIFY(prompts.log.isEmpty());
}

// QTEST_MAIN supplies main: it builds the application object and runs every slot of WidgetsTest.
QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
