// The options panel's controls, top to bottom; the behaviour is in
// options.cpp.

#include "editor/options.h"
#include "editor/options_grid.h"
#include "editor/qedit_binding.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zerol {

using namespace Qt::StringLiterals;

namespace {

// Each helper sets an object name, so every panel and control can be looked up by name with
// findChild.
QWidget* panel(QWidget* parent, const QString& name) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

// Equal margins on all four sides and a spacing of 2 unless the caller changes it afterwards.
QVBoxLayout* column(QWidget* w, int margin = 0) {
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(margin, margin, margin, margin);
    l->setSpacing(2);
    return l;
}

QCheckBox* check(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(name);
    return b;
}

QLineEdit* edit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// A text edit that belongs to the check box above it sits indented below it.
QWidget* indented(QWidget* parent, QLineEdit* e) {
    // 20 pixels of left indent and 2 below; the edit is reparented into the row so its position
    // comes from the row's layout.
    auto* row = new QWidget(parent);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(20, 0, 0, 2);
    e->setParent(row);
    l->addWidget(e);
    return row;
}

// A labelled row of the limits group ("pnlMin", "lblMin", "tiedMin").
QWidget* limitRow(QWidget* parent, const QString& name, QLabel*& label, const QString& caption,
                  QLineEdit*& e, const QString& editName) {
    auto* row = panel(parent, name);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(caption, row);
    // The label's name is derived from the panel's: "pnlMin" minus its first three characters
    // gives "Min", so the label becomes "lblMin".
    label->setObjectName(u"lbl"_s + name.mid(3));
    label->setMinimumWidth(130);
    e = edit(row, editName);
    label->setBuddy(e);
    l->addWidget(label);
    // The 130-pixel minimum on each label lines the three edits up, and stretch 1 gives each edit
    // the spare width.
    l->addWidget(e, 1);
    return row;
}

} // namespace

void TfrOptions::buildLayout() {
    auto* layout = column(this, 4);
    layout->setSpacing(4);

    // Sub-type, answers and limits.
    m_upper = panel(this, u"Panel1"_s);
    auto* upper = column(m_upper);
    upper->setSpacing(4);
    m_subType = new RadioGroup(u"Question type"_s, 2, m_upper);
    m_subType->setObjectName(u"tirgSubType"_s);
    upper->addWidget(m_subType);

    m_answers = panel(m_upper, u"pnlAnswers"_s);
    auto* answers = column(m_answers);
    m_required = check(m_answers, u"ticbRequired"_s, u"Response Required"_s);
    m_none = check(m_answers, u"ticbNone"_s, u"None"_s);
    m_noneText = edit(m_answers, u"tiedNoneText"_s);
    m_dk = check(m_answers, u"ticbDK"_s, u"Don't know (text below)"_s);
    m_dkText = edit(m_answers, u"tiedDKText"_s);
    answers->addWidget(m_required);
    answers->addWidget(m_none);
    answers->addWidget(indented(m_answers, m_noneText));
    answers->addWidget(m_dk);
    answers->addWidget(indented(m_answers, m_dkText));
    upper->addWidget(m_answers);

    // The three rows keep these captions only until relabel renames them and rebinds the step edit
    // for the sub-type.
    m_limits = panel(m_upper, u"pIntegerOptions"_s);
    auto* limits = column(m_limits);
    m_multiSelect = check(m_limits, u"ticbMultiSelect"_s, u"Multi Select"_s);
    limits->addWidget(m_multiSelect);
    m_minRow = limitRow(m_limits, u"pnlMin"_s, m_minLabel, u"Min Value"_s, m_min, u"tiedMin"_s);
    m_maxRow = limitRow(m_limits, u"pnlMax"_s, m_maxLabel, u"Max Value"_s, m_max, u"tiedMax"_s);
    m_stepRow =
        limitRow(m_limits, u"pnlStep"_s, m_stepLabel, u"Step Value"_s, m_step, u"tiedStep"_s);
    limits->addWidget(m_minRow);
    limits->addWidget(m_maxRow);
    limits->addWidget(m_stepRow);
    upper->addWidget(m_limits);
    layout->addWidget(m_upper);

    // Sum.
    m_sum = panel(this, u"pnlSum"_s);
    auto* sum = column(m_sum);
    m_bipolar = check(m_sum, u"ticbBipolar"_s, u"Bipolar Scale"_s);
    // Same caption as ShowSumCaption in options.cpp; setSumBox swaps it for the scale caption and
    // back.
    m_showSum = check(m_sum, u"ticbShowSum"_s, u"Show Sum (residual code below, if any)"_s);
    m_residual = edit(m_sum, u"tiedResidualCode"_s);
    sum->addWidget(m_bipolar);
    sum->addWidget(m_showSum);
    sum->addWidget(indented(m_sum, m_residual));
    layout->addWidget(m_sum);

    m_textOptions = new QGroupBox(u"Text options"_s, this);
    m_textOptions->setObjectName(u"gbTextOptions"_s);
    auto* texts = new QFormLayout(m_textOptions);
    texts->setContentsMargins(6, 4, 6, 4);
    texts->setVerticalSpacing(3);
    m_preText = edit(m_textOptions, u"tiedPreText"_s);
    m_postText = edit(m_textOptions, u"tiedPostText"_s);
    m_pattern = edit(m_textOptions, u"tiedPattern"_s);
    texts->addRow(u"Pre-text"_s, m_preText);
    texts->addRow(u"Post-text"_s, m_postText);
    texts->addRow(u"Pattern"_s, m_pattern);
    // Starts hidden; setCQ shows it only for numeric items and short strings.
    m_textOptions->hide();
    layout->addWidget(m_textOptions);

    // Code-frame options.
    m_cfOptions = new QGroupBox(u"Codeframe Options"_s, this);
    m_cfOptions->setObjectName(u"gbCFOptions"_s);
    auto* cf = column(m_cfOptions, 6);
    auto* syncRow = new QHBoxLayout;
    auto* syncLabel = new QLabel(u"Sync Q: "_s, m_cfOptions);
    m_syncQ = edit(m_cfOptions, u"tiedSyncQ"_s);
    // Read-only, so the frame id changes only through the binder's load or through unsync.
    m_syncQ->setReadOnly(true);
    m_syncQ->setMaximumWidth(80);
    syncLabel->setBuddy(m_syncQ);
    m_unsync = new QPushButton(u"Unsync"_s, m_cfOptions);
    m_unsync->setObjectName(u"btnUnsync"_s);
    syncRow->addWidget(syncLabel);
    syncRow->addWidget(m_syncQ);
    syncRow->addWidget(m_unsync);
    syncRow->addStretch();
    cf->addLayout(syncRow);
    m_cfRows = panel(m_cfOptions, u"pnlCFOptions"_s);
    auto* rows = column(m_cfRows);
    m_randC = check(m_cfRows, u"ticbRandC"_s, u"Randomize"_s);
    m_sort = check(m_cfRows, u"ticbSort"_s, u"Sort (ascending)"_s);
    // Other-with-specification sits in its own panel so setCQ can hide it as a whole while the
    // without-specification box stays.
    m_owsPanel = panel(m_cfRows, u"pnlOwS"_s);
    auto* owsLayout = column(m_owsPanel);
    m_ows = check(m_owsPanel, u"ticbOwS"_s, u"Other w specification (text below)"_s);
    m_owsText = edit(m_owsPanel, u"tiedowsText"_s);
    owsLayout->addWidget(m_ows);
    owsLayout->addWidget(indented(m_owsPanel, m_owsText));
    m_owos = check(m_cfRows, u"ticbOwoS"_s, u"Other w/o specification (text below)"_s);
    m_owosText = edit(m_cfRows, u"tiedOwoSText"_s);
    rows->addWidget(m_randC);
    rows->addWidget(m_sort);
    rows->addWidget(m_owsPanel);
    rows->addWidget(m_owos);
    rows->addWidget(indented(m_cfRows, m_owosText));
    cf->addWidget(m_cfRows);
    layout->addWidget(m_cfOptions);

    m_codeOptions = new CodeOptionsGrid(this);
    m_codeOptions->setObjectName(u"tiCodeOptions"_s);
    // The grid takes all spare height, so the trailing zero stretch gets none.
    layout->addWidget(m_codeOptions, 1);
    layout->addStretch(0);

    // Bound only after every control exists. Each name is a property of the editor object given to
    // the constructor; m_step and m_showSum start on StepDef and ShowSum and are rebound later by
    // relabel and setSumBox.
    m_binder->bind(m_subType, u"SubType"_s);
    m_binder->bind(m_required, u"Required"_s);
    m_binder->bind(m_none, u"None"_s);
    m_binder->bind(m_noneText, u"noneText"_s);
    m_binder->bind(m_dk, u"DK"_s);
    m_binder->bind(m_dkText, u"DKText"_s);
    m_binder->bind(m_multiSelect, u"MultiSelect"_s);
    m_binder->bind(m_min, u"MinDef"_s);
    m_binder->bind(m_max, u"MaxDef"_s);
    m_binder->bind(m_step, u"StepDef"_s);
    m_binder->bind(m_bipolar, u"BipolarScale"_s);
    m_binder->bind(m_showSum, u"ShowSum"_s);
    m_binder->bind(m_residual, u"ResidualCode"_s);
    m_binder->bind(m_preText, u"Pretext"_s);
    m_binder->bind(m_postText, u"PostText"_s);
    m_binder->bind(m_pattern, u"InputPattern"_s);
    // CFID is also written directly by unsync, which sets this edit's text itself.
    m_binder->bind(m_syncQ, u"CFID"_s);
    m_binder->bind(m_randC, u"Randomize"_s);
    m_binder->bind(m_sort, u"Sort"_s);
    m_binder->bind(m_ows, u"OwS"_s);
    m_binder->bind(m_owsText, u"OwSText"_s);
    m_binder->bind(m_owos, u"OwoS"_s);
    m_binder->bind(m_owosText, u"OwoSText"_s);
    connect(m_unsync, &QPushButton::clicked, this, &TfrOptions::unsync);
}

} // namespace zerol
