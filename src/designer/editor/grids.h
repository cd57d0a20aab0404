#pragma once
// The class frame of choice, numeric, scale, open-text and grid items and
// of loop and page blocks: the item's battery ("Elements") and code frame
// ("Choices", or "RCodeFrame" for open text) in one list editor under a
// tab bar, its validations, its extra lines (ETCS) and its valid-code list.
//
// The tab in view decides which frame is edited and sets the question
// editor's battery-editing mode; only the item's own frame can be edited,
// a frame of another item (the item is synced to it) is shown disabled.

#include "editor/zr_frame.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTabWidget;

namespace zerol {

class PropertyBinder;
class TCFEditor;
class WrapGrid;

class TfrGrids : public TzrFrame {
    Q_OBJECT
public:
    // editor: the question editor frame, whose properties the bound
    // controls and the bridges read and write.
    TfrGrids(QObject* editor, QWidget* parent = nullptr);

    void setCQ(TQuestion* item) override;
    void setQnnr(TQuestionnaire* qnnr) override;
    // Writes the list (when the item's own frame is shown) and the
    // validations back; false when the list editor refuses its rows.
    bool commit() override;

    // Shows the frame of id for the tab in view (0 means the item's own);
    // the item then uses that frame.
    void frameChange(int id);
    // The id of the frame shown; negative for a battery.
    int frameId() const { return m_frameId; }
    bool onElements() const { return m_onElements; }
    // The "Edit" button of the valid codes: one line per entry in the text
    // editor.
    void editValidCodes();

    TCFEditor* cfEditor() const { return m_cf; }
    QTabBar* tabs() const { return m_tabs; }
    QTabWidget* pages() const { return m_pages; }
    WrapGrid* validations() const { return m_validations; }
    QPlainTextEdit* etcsMemo() const { return m_etcs; }
    QLineEdit* validCodesEdit() const { return m_validCodes; }
    QPushButton* validCodesButton() const { return m_editValidCodes; }

Q_SIGNALS:
    // Something was written into the item.
    void modified();
    // The frame shown changed (the frame id in use may have, too).
    void frameShown(int id);

private:
    void buildLayout();
    void setTabs(const QStringList& captions);
    void tabClicked(int index);
    void tabChange();
    void loadValidations();
    QString validationsText() const;
    void ensureEmptyValidationRow();

    QObject* m_editor;
    PropertyBinder* m_binder;
    int m_frameId = 0;
    bool m_onElements = false;
    int m_tabIndex = -1;
    bool m_settingTabs = false;

    QTabWidget* m_pages = nullptr;
    QTabBar* m_tabs = nullptr;
    TCFEditor* m_cf = nullptr;
    WrapGrid* m_validations = nullptr;
    QPlainTextEdit* m_etcs = nullptr;
    QLineEdit* m_validCodes = nullptr;
    QPushButton* m_editValidCodes = nullptr;
};

} // namespace zerol
