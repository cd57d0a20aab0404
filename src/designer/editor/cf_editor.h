#pragma once
// The list editor of code frames and batteries: a grid of code/caption
// rows with numbering, sorting, moving, pasting and the text editor, an
// "Add" edit for typing captions one by one, and the commit that stores
// the rows as a frame of the questionnaire. A row may carry the options of
// its code (user-defined forms); the editor owns its copies of them until
// they are committed.

#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

namespace zerol {

class TCodeFrame;
class TCodeItem;
class TQuestionnaire;
class WrapGrid;

class TCFEditor : public QWidget {
    Q_OBJECT
public:
    explicit TCFEditor(QWidget* parent = nullptr);
    ~TCFEditor() override;

    void setQnnr(TQuestionnaire* qnnr) { m_qnnr = qnnr; }
    // Shows the frame's lines (not owned; copies of their options are
    // kept); null empties the grid.
    void setFrame(const TCodeFrame* frame);
    const TCodeFrame* frame() const { return m_frame; }
    // Rows get a code-options record when added or edited.
    void setPerCodeOptions(bool on) { m_perCodeOptions = on; }
    bool perCodeOptions() const { return m_perCodeOptions; }

    // Stores the rows under id in the questionnaire's frames. False, after
    // saying why, when a code is duplicated or no whole number; changed
    // tells whether the stored frame differs from before.
    bool commit(int id, bool* changed = nullptr);

    // Replaces the rows by the pairs of a pasted text (no question asked).
    void paste(const QString& text);
    // Appends code=caption (the next code when code is empty) and makes it
    // the current row.
    void addCode(const QString& code, const QString& caption);
    // Replaces the rows by code=caption lines; a code still present keeps
    // its options, a line without a code gets the next one.
    void setLines(const QStringList& lines);
    QStringList lines() const;

    int rowCount() const;
    QString code(int row) const;
    QString caption(int row) const;
    // The options of a row (0-based), or null.
    TCodeItem* rowObject(int row) const;
    int currentRow() const;
    void setCurrentRow(int row);

    // The actions of the tool bar and the pop-up menu.
    void insertAbove();
    void insertBelow();
    void deleteRow();
    void moveUp();
    void moveDown();
    void renumberDown();
    void numberUp();
    void sortCodes();
    // Asks "Do you want to paste ..." and pastes the clipboard's text.
    void pasteClipboard();
    void openTextEditor();
    // The "Add" button: appends the edit's text as a new code.
    void addFromEdit();

    WrapGrid* grid() const { return m_grid; }
    QLineEdit* labelEdit() const { return m_label; }
    QPushButton* addButton() const { return m_add; }
    QMenu* popupMenu() const { return m_popup; }
    QWidget* toolBar() const { return m_tools; }

Q_SIGNALS:
    // The current row moved to row (counted from 1).
    void currentRowChanged(int row);
    // Code options shown elsewhere may be gone (rows deleted or replaced).
    void rowObjectsReleased();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    QAction* action(const QString& name, const QString& caption, const QString& hint, int icon,
                    void (TCFEditor::*slot)());
    void clearRows();
    void insertRow(int at, const QString& code, const QString& caption, TCodeItem* object);
    void setCode(int row, const QString& code);
    TCodeItem* newObject();
    TCodeItem* adopt(std::unique_ptr<TCodeItem> object);
    void release(TCodeItem* object);
    void rowEdited(int row, int column);
    QStringList codes() const;
    // Rows holding neither code nor caption are not part of the list.
    bool blankRow(int row) const;

    TQuestionnaire* m_qnnr = nullptr;
    const TCodeFrame* m_frame = nullptr;
    bool m_perCodeOptions = false;
    std::map<TCodeItem*, std::unique_ptr<TCodeItem>> m_objects;

    WrapGrid* m_grid = nullptr;
    QLineEdit* m_label = nullptr;
    QPushButton* m_add = nullptr;
    QWidget* m_tools = nullptr;
    QMenu* m_popup = nullptr;
};

} // namespace zerol
