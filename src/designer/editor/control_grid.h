#pragma once
// The rule table of computing items (variable, skip, quota check): one row
// per rule with its code, condition, value and label, and the row actions
// of its tool bar. The frame knows nothing of items; TfrControls loads and
// stores the rows.

#include <QFrame>

class QAction;

namespace zerol {

class WrapGrid;

class TfrGrid : public QFrame {
    Q_OBJECT
public:
    enum Column { CodeColumn, ConditionColumn, ValueColumn, LabelColumn };

    explicit TfrGrid(QWidget* parent = nullptr);

    WrapGrid* grid() const { return m_grid; }
    QWidget* toolBar() const { return m_tools; }
    int ruleCount() const;
    QString cell(int rule, Column column) const;
    void setCell(int rule, Column column, const QString& text);
    void appendRule(const QString& code, const QString& condition, const QString& value,
                    const QString& label);
    void clearRules();
    int currentRule() const;
    void setCurrentRule(int rule);

    // The actions.
    void insertRule();
    void appendEmptyRule();
    void deleteRule();
    void moveUp();
    void moveDown();
    void renumberDown();
    // Sorts by the code as an integer; a code that is none stops it with
    // the platform's message and leaves the order.
    void sortDown();
    void sortUp() {}
    // The check run when editing of a cell is done: a blank code becomes
    // the next one (for the condition, value and label columns); one that
    // is no whole number of 0 or more is emptied with a message.
    void checkCode(int rule, int column);

Q_SIGNALS:
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* action(const QString& name, const QString& caption, const QString& hint, int icon,
                    void (TfrGrid::*slot)());
    void insertAt(int rule);

    WrapGrid* m_grid;
    QWidget* m_tools = nullptr;
};

} // namespace zerol
