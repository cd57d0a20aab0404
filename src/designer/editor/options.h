#pragma once
// The options panel of the question editor: sub-type, required / none /
// don't-know, limits, sum, text options, the code-frame options with the
// frame in use and "Unsync", and the code-option grid of a user-defined
// form. Every control is bound by name to the question editor frame's
// properties; which are shown and enabled depends on the item's class and
// sub-type, on the battery-editing mode and on the flags themselves.

#include "editor/zr_frame.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zerol {

class CodeOptionsGrid;
class PropertyBinder;
class RadioGroup;
class TCodeItem;

class TfrOptions : public TzrFrame {
    Q_OBJECT
public:
    // editor: the frame whose properties the controls show.
    TfrOptions(QObject* editor, QWidget* parent = nullptr);

    // Rebuilds the sub-type choices, shows and enables what the item
    // needs, shows its values and relabels the limit rows.
    void setCQ(TQuestion* item) override;
    // Shows every bound control again.
    void load() override;
    // Stores every edited text into its property.
    void storeAll();

    // Battery-editing mode: shows the values of the battery's flags and
    // applies the sub-type's battery rule.
    void setBatteryMode(bool on);
    bool batteryMode() const { return m_batteryMode; }
    // A flag property was read or written: the text edit that belongs to
    // the flag is enabled exactly when it is set.
    void flagNotified(int bit, bool value);
    // Labels and binds the limit rows for a sub-type.
    void relabel(int subType);
    // Enables "Unsync" exactly when the item uses another item's frame.
    void refreshUnsync();
    // Writes the item's own frame id into "Sync Q: " and CFID.
    void unsync();
    // Shows the frame id in use again (after the class frame changed it).
    void showFrameId();
    // The code options shown in the grid (not owned); null empties it.
    void showCodeOptions(TCodeItem* item);

    RadioGroup* subTypeGroup() const { return m_subType; }
    CodeOptionsGrid* codeOptionsGrid() const { return m_codeOptions; }
    PropertyBinder* binder() const { return m_binder; }

private:
    void buildLayout();
    void applyBatteryRule();
    void setSumBox(bool scale);

    PropertyBinder* m_binder;
    bool m_batteryMode = false;

    QWidget* m_upper = nullptr; // Panel1
    RadioGroup* m_subType = nullptr;
    QWidget* m_answers = nullptr; // required, none, don't know
    QCheckBox* m_required = nullptr;
    QCheckBox* m_none = nullptr;
    QLineEdit* m_noneText = nullptr;
    QCheckBox* m_dk = nullptr;
    QLineEdit* m_dkText = nullptr;
    QWidget* m_limits = nullptr; // pIntegerOptions
    QCheckBox* m_multiSelect = nullptr;
    QWidget* m_minRow = nullptr;
    QWidget* m_maxRow = nullptr;
    QWidget* m_stepRow = nullptr;
    QLabel* m_minLabel = nullptr;
    QLabel* m_maxLabel = nullptr;
    QLabel* m_stepLabel = nullptr;
    QLineEdit* m_min = nullptr;
    QLineEdit* m_max = nullptr;
    QLineEdit* m_step = nullptr;
    QWidget* m_sum = nullptr; // pnlSum
    QCheckBox* m_bipolar = nullptr;
    QCheckBox* m_showSum = nullptr;
    QLineEdit* m_residual = nullptr;
    QGroupBox* m_textOptions = nullptr;
    QLineEdit* m_preText = nullptr;
    QLineEdit* m_postText = nullptr;
    QLineEdit* m_pattern = nullptr;
    QGroupBox* m_cfOptions = nullptr;
    QLineEdit* m_syncQ = nullptr;
    QPushButton* m_unsync = nullptr;
    QWidget* m_cfRows = nullptr; // pnlCFOptions
    QCheckBox* m_randC = nullptr;
    QCheckBox* m_sort = nullptr;
    QWidget* m_owsPanel = nullptr;
    QCheckBox* m_ows = nullptr;
    QLineEdit* m_owsText = nullptr;
    QCheckBox* m_owos = nullptr;
    QLineEdit* m_owosText = nullptr;
    CodeOptionsGrid* m_codeOptions = nullptr;
};

} // namespace zerol
