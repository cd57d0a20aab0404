/*
 * Drives the options panel. subTypeChoices picks the sub-type buttons from the item's class and
 * kind; setCQ then shows, hides and enables the control groups for that class, loads every bound
 * value and relabels the limit rows for the sub-type read back from the editor. The PropertyBinder
 * ties each control to a property of the editor object, and rebind swaps the property behind the
 * step edit and the show-sum box as items change. relabel and setBatteryMode both end in
 * applyBatteryRule, while flagNotified and the Unsync button react to flag and frame-id changes.
 */
#include "editor/options.h"

#include "editor/options_grid.h"
#include "editor/qedit_binding.h"
#include "model/items.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zerol {

using namespace Qt::StringLiterals;

namespace {

// Shared by setSumBox and relabel's integer case, so leaving a scale puts back the same caption
// the layout starts with.
const QString ShowSumCaption = u"Show Sum (residual code below, if any)"_s;

using Choices = std::vector<std::pair<int, QString>>;

QString kindCaption(int k) {
    return QString::fromStdString(KindCaptions().value(k));
}

// The sub-types the "Question type" group offers for an item.
Choices subTypeChoices(const TQuestion& q) {
    const ItemClass c = q.itemClass();
    const int k = q.QType();
    const int sub = q.getIntOptionValue(opSubType);
    // The checks run in order: grids first, then user-defined forms, open text and scales. A
    // numeric item already on rank order, sort or cascade (7, 13, 14) is offered only those three;
    // any other numeric item gets integer and constant sum.
    if (c == ItemClass::TGrid)
        return {{16, u"Horizontal"_s}, {17, u"Vertical"_s}, {15, u"Exclusive (vert.)"_s}};
    if (k == kind::UserDefinedForm) return {{19, kindCaption(19)}};
    if (c == ItemClass::TOpenText)
        return {{5, u"Short string"_s}, {8, u"Long text"_s}, {53, u"Email"_s},
                {52, u"Tel"_s},         {51, u"File"_s},     {56, u"Date"_s}};
    if (c == ItemClass::TSCale) return {{9, u"Point scale"_s}, {11, u"Slide scale"_s}};
    if (c == ItemClass::TNumeric && (sub == 7 || sub == 13 || sub == 14))
        return {{7, u"Rank order"_s}, {14, u"Sort"_s}, {13, u"Cascade"_s}};
    if (c == ItemClass::TNumeric) return {{4, u"Integer"_s}, {6, u"Constant sum"_s}};
    if (k == kind::PageStart) return {{26, u"Page Start"_s}, {27, u"Share Battery"_s}};
    // Any item matching none of the cases above is offered just its own kind, so the group shows a
    // single button.
    return {{k, kindCaption(k)}};
}

} // namespace

TfrOptions::TfrOptions(QObject* editor, QWidget* parent)
    : TzrFrame(parent), m_binder(new PropertyBinder(this)) {
    setObjectName(u"frOptions"_s);
    m_binder->setSource(editor);
    buildLayout();
    setCQ(nullptr);
}

void TfrOptions::setCQ(TQuestion* item) {
    TzrFrame::setCQ(item);
    // With no item every group is hidden or disabled, and the code grid is emptied before it is
    // hidden so it holds no code options. Required is unchecked directly because no load runs.
    if (!item) {
        m_upper->hide();
        m_sum->hide();
        m_textOptions->hide();
        m_subType->setEnabled(false);
        m_codeOptions->setEnabled(false);
        showCodeOptions(nullptr);
        m_codeOptions->hide();
        m_cfOptions->hide();
        m_required->setChecked(false);
        return;
    }
    m_upper->show();
    m_sum->show();
    m_subType->setEnabled(true);
    m_codeOptions->setEnabled(true);

    m_subType->setChoices(subTypeChoices(*item));
    const ItemClass c = item->itemClass();
    const bool isChoice = c == ItemClass::TChoice;
    const bool isScale = c == ItemClass::TSCale;
    const bool cf = isChoice || c == ItemClass::TGrid;
    const bool num = c == ItemClass::TNumeric || isScale;
    // Numeric items share the text options with short strings; an integer item shows both the
    // limits and the pre-text, post-text and pattern edits.
    const bool txt = c == ItemClass::TNumeric || item->QType() == kind::ShortString;
    setSumBox(isScale);

    m_limits->setVisible(cf || num);
    m_multiSelect->setEnabled(cf);
    m_maxRow->setEnabled(num);
    m_stepRow->setEnabled(num || isChoice);
    m_sum->setVisible(num);
    m_bipolar->setVisible(isScale);
    m_textOptions->setVisible(txt);
    m_answers->setVisible(cf || num || txt);
    m_none->setEnabled(cf);
    m_dk->setEnabled(cf || txt || isScale);
    // The share-battery flag shows the other-with-specification panel even for a class without a
    // code frame.
    const bool otherPanel = cf || txt || item->getFlag(flag::ShareBattery);
    m_owsPanel->setVisible(otherPanel);
    m_ows->setEnabled(otherPanel);
    m_owos->setEnabled(cf || txt);
    m_randC->setEnabled(true);
    m_sort->setEnabled(true);
    m_cfOptions->setVisible(cf || num || c == ItemClass::TBlockStart || c == ItemClass::TOpenText);
    // Read back from the editor after the new choices are set, so the code grid and relabel follow
    // the sub-type the editor reports.
    const int sub = m_binder->source()->property("SubType").toInt();
    m_codeOptions->setVisible(sub == kind::UserDefinedForm);

    // load runs before relabel; relabel then rebinds the step edit and reloads only that control.
    load();
    relabel(sub);
}

void TfrOptions::load() {
    if (CQ()) m_binder->load();
    refreshUnsync();
}

void TfrOptions::storeAll() {
    if (CQ()) m_binder->storeAll();
}

void TfrOptions::setSumBox(bool scale) {
    // On a scale the box is bound to ShowScaleValue and the residual edit is disabled; otherwise
    // the residual edit's state is left to flagNotified for ShowSum.
    if (scale) {
        m_showSum->setText(u"Show Scale Values"_s);
        m_binder->rebind(m_showSum, u"ShowScaleValue"_s);
        m_residual->setEnabled(false);
    } else {
        m_showSum->setText(ShowSumCaption);
        m_binder->rebind(m_showSum, u"ShowSum"_s);
    }
}

// The lambda rebinds the step edit to another property and reloads only it, so the third row holds
// the column count for sub-types 2 and 3 (Disp_Cols), the step for 4 (StepDef) and the constant
// sum for 6 (SumDef).
void TfrOptions::relabel(int subType) {
    auto label = [this](const QString& min, const QString& max, const QString& step,
                        const QString& stepProperty) {
        m_minLabel->setText(min);
        m_maxLabel->setText(max);
        m_stepLabel->setText(step);
        m_binder->rebind(m_step, stepProperty);
        if (CQ()) m_binder->load(m_step);
    };
    switch (subType) {
    case 2:
    case 3:
        label(u"Min response count"_s, u"Max response count"_s, u"Col. number"_s, u"Disp_Cols"_s);
        break;
    case 4:
        label(u"Min value"_s, u"Max value"_s, u"Step Value"_s, u"StepDef"_s);
        // Puts back the sum caption in case setSumBox left the scale caption on the box.
        m_showSum->setText(ShowSumCaption);
        break;
    case 6:
        label(u"Min value"_s, u"Max value"_s, u"Constant sum"_s, u"SumDef"_s);
        break;
    default:
        // Every other sub-type shows the rows as designed, so that a choice
        // seen before does not leave its labels and its column count on a
        // scale or a grid.
        label(u"Min Value"_s, u"Max Value"_s, u"Step Value"_s, u"StepDef"_s);
        break;
    }
    // A user-defined form shows its code options in the grid instead of the code-frame rows.
    m_cfRows->setVisible(subType != kind::UserDefinedForm);
    applyBatteryRule();
}

void TfrOptions::setBatteryMode(bool on) {
    m_batteryMode = on;
    applyBatteryRule();
    // The code-frame flags, the frame id and the valid codes now mean the
    // battery's (or the code frame's) again.
    load();
}

// Short string (5) shows the code-frame rows only in battery mode and point scale (9) only outside
// it; vertical and exclusive grids (17, 15) enable other-with-specification outside battery mode,
// horizontal (16) only in it. Without an item nothing changes.
void TfrOptions::applyBatteryRule() {
    if (!CQ()) return;
    switch (m_binder->source()->property("SubType").toInt()) {
    case 5:
        m_cfRows->setVisible(m_batteryMode);
        break;
    case 9:
        m_cfRows->setVisible(!m_batteryMode);
        break;
    case 15:
    case 17:
        m_ows->setEnabled(!m_batteryMode);
        break;
    case 16:
        m_ows->setEnabled(m_batteryMode);
        break;
    default:
        break;
    }
}

void TfrOptions::flagNotified(int bit, bool value) {
    switch (bit) {
    case flag::OwS:
    case flag::BOwS:
        m_owsText->setEnabled(value);
        break;
    case flag::OwoS:
    case flag::BOwoS:
        m_owosText->setEnabled(value);
        break;
    case flag::None:
        m_noneText->setEnabled(value);
        break;
    case flag::DK:
        m_dkText->setEnabled(value);
        break;
    case flag::MultiSelect:
        // Max row follows MultiSelect only for choices and grids; for numeric and scale items
        // setCQ already enables it whatever the flag.
        if (CQ() &&
            (CQ()->itemClass() == ItemClass::TChoice || CQ()->itemClass() == ItemClass::TGrid))
            m_maxRow->setEnabled(value);
        break;
    case flag::ShowSum:
        m_residual->setEnabled(value);
        break;
    default:
        break;
    }
}

void TfrOptions::refreshUnsync() {
    const TQuestion* q = CQ();
    if (!q) {
        m_unsync->setEnabled(false);
        return;
    }
    // An item uses its own frame when its sync id equals its number; in battery mode the battery's
    // own id is the negated number, so item 12 counts as synced elsewhere when GetSyncB() is
    // anything but -12.
    const bool other = m_batteryMode ? q->GetSyncB() != -q->Qnumber : q->GetSyncC() != q->Qnumber;
    m_unsync->setEnabled(other);
}

void TfrOptions::showFrameId() {
    if (CQ()) m_binder->load(m_syncQ);
}

void TfrOptions::unsync() {
    const TQuestion* q = CQ();
    if (!q) return;
    // Same sign rule as refreshUnsync: the edit and the CFID property get 12 or -12 for item 12,
    // and the button is disabled because the item now uses its own frame.
    const int own = m_batteryMode ? -q->Qnumber : q->Qnumber;
    m_syncQ->setText(QString::number(own));
    m_binder->source()->setProperty("CFID", own);
    m_unsync->setEnabled(false);
}

void TfrOptions::showCodeOptions(TCodeItem* item) {
    m_codeOptions->setObject(item);
}

} // namespace zerol
