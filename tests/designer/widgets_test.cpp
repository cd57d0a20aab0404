// The platform pieces of the GUI: the word-wrapped grid, and the data-aware
// pieces over MemTable (table model, grid, navigator, edits).

#include "widgets/wrap_grid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace zerol;

class WidgetsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wrapGridFitsRowsToTallestCell();
    void wrapGridEditRefitsBeforeEditingDone();
    void wrapGridRefitsOnColumnResize();
    void wrapGridMovesRows_data();
    void wrapGridMovesRows();
};

namespace {

int lineHeight(const WrapGrid& g) { return QFontMetrics(g.font()).lineSpacing(); }

// Types text into a cell through the grid's own editor and ends the edit
// with Return, as a user does.
void editCell(WrapGrid& g, int row, int column, const QString& text) {
    g.setCurrentCell(row, column);
    g.editItem(g.item(row, column));
    auto* editor = qobject_cast<QLineEdit*>(g.indexWidget(g.model()->index(row, column)));
    QVERIFY(editor);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits and closes the editor from a queued call.
    QTRY_VERIFY(!g.indexWidget(g.model()->index(row, column)));
}

} // namespace

void WidgetsTest::wrapGridFitsRowsToTallestCell() {
    WrapGrid g(2, 2);
    g.resize(400, 300);
    g.setColumnWidth(0, 150);
    g.setColumnWidth(1, 150);
    const int minimum = g.verticalHeader()->defaultSectionSize();
    g.setCellText(0, 0, u"one"_s);
    g.setCellText(0, 1, u"first\nsecond\nthird"_s);
    g.setCellText(1, 0, u"short"_s);
    g.fitAllRows();

    const int three = g.rowHeight(0);
    QVERIFY2(three >= 3 * lineHeight(g) + 2 * WrapGrid::CellMargin, qPrintable(QString::number(three)));
    QVERIFY(three < 4 * lineHeight(g) + 2 * WrapGrid::CellMargin);
    QCOMPARE(g.rowHeight(1), minimum);
}

void WidgetsTest::wrapGridEditRefitsBeforeEditingDone() {
    WrapGrid g(1, 1);
    g.resize(300, 200);
    g.setColumnWidth(0, 200);
    g.setCellText(0, 0, u"a\nb\nc"_s);
    g.fitAllRows();
    g.show();
    const int minimum = g.verticalHeader()->defaultSectionSize();
    QVERIFY(g.rowHeight(0) > minimum);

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
    WrapGrid g(3, 2);
    const QString letters = u"ABC"_s;
    for (int r = 0; r < 3; ++r) {
        g.setCellText(r, 0, letters.mid(r, 1));
        g.setCellText(r, 1, letters.mid(r, 1).toLower());
    }
    QCOMPARE(up ? g.moveRowUp(row) : g.moveRowDown(row), moved);
    QString got;
    for (int r = 0; r < 3; ++r) {
        got += g.cellText(r, 0);
        QCOMPARE(g.cellText(r, 1), g.cellText(r, 0).toLower());
    }
    QCOMPARE(got, order);
}

QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
