/*
 * Moves rules between an item's code frame in use and a TfrGrid: load fills the grid from the
 * frame entries and the item's valid-code list, and commit writes them back. Each frame entry
 * gives a code and a label, and its condition comes either from label text before a backslash or
 * from the ';'-separated list at the same index. commit emits modified only for the parts whose
 * stored text changed.
 */
#include "editor/controls.h"

#include "editor/cf_editor_rules.h"
#include "editor/control_grid.h"
#include "model/code_frames.h"
#include "model/question.h"
#include "model/questionnaire.h"

#include <QVBoxLayout>

namespace zerol {

using namespace Qt::StringLiterals;

namespace {

QString fromStd(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

TfrControls::TfrControls(QWidget* parent) : TzrFrame(parent), m_grid(new TfrGrid(this)) {
    setObjectName(u"frControls"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
}

void TfrControls::setCQ(TQuestion* item) {
    TzrFrame::setCQ(item);
    load();
}

void TfrControls::load() {
    // The grid is cleared first, so an item without a frame shows an empty table.
    m_grid->clearRules();
    const TQuestion* q = CQ();
    if (!q) return;
    const TCodeFrame* frame = q->codeFrameInUse();
    if (!frame) return;
    // The list is split strictly at ";": blanks belong to the conditions.
    const QStringList conditions = fromStd(q->getValidCDText()).split(u';');
    // When ValidC is empty the list is not used for any entry.
    const bool noConditions = q->ValidC.empty();
    for (int i = 0; i < frame->count(); ++i) {
        const QString code = fromStd(frame->name(i));
        const QString text = fromStd(frame->valueFromIndex(i));
        const qsizetype slash = text.indexOf(u'\\');
        QString condition, label;
        // A backslash splits condition from label, so "x>1\Label" gives condition "x>1", and that
        // entry ignores the valid-code list.
        if (slash >= 0) {
            condition = text.left(slash);
            label = text.mid(slash + 1);
        } else {
            label = text;
            // With the list "a;b" and three codes, the third rule gets no condition.
            if (!noConditions && i < conditions.size()) condition = conditions[i];
        }
        m_grid->appendRule(code, condition, QString(), label);
    }
}

bool TfrControls::commit() {
    TQuestion* q = CQ();
    if (!q) return true;
    TCodeFrame* frame = q->codeFrameInUse();
    // Without rules and without a frame there is nothing to store; with a
    // frame, deleting every rule must empty it.
    if (m_grid->ruleCount() == 0 && !frame) return true;
    if (!frame && Qnnr()) {
        // Creates the item's own frame under its Qnumber and points SyncC at it.
        frame = &Qnnr()->frames.setFrame(q->Qnumber, StringList());
        q->SyncC = q->Qnumber;
        Q_EMIT modified();
    }
    if (!frame) return true;

    StringList lines;
    QString conditions;
    for (int r = 0; r < m_grid->ruleCount(); ++r) {
        const QString code = m_grid->cell(r, TfrGrid::CodeColumn);
        // Rules with a blank code are dropped together with their condition.
        if (trimmed(code).isEmpty()) continue;
        lines.add((code + u'=' + m_grid->cell(r, TfrGrid::LabelColumn)).toStdString());
        // Each kept rule adds its trimmed condition and a ';', so conditions stay aligned with the
        // stored lines.
        conditions += trimmed(m_grid->cell(r, TfrGrid::ConditionColumn)) + u';';
    }
    // Trailing empty conditions are dropped but inner ones stay: "x", "", "" gives "x;;;" and then
    // "x", while "", "y" gives ";y".
    while (conditions.endsWith(u';'))
        conditions.chop(1);
    const std::string valid = conditions.toStdString();
    // Comparing the whole text means modified fires only on a real change.
    if (frame->text() != lines.text()) {
        if (Qnnr()) {
            Qnnr()->frames.setFrame(frame->id, lines);
        } else {
            frame->StringList::operator=(lines);
        }
        Q_EMIT modified();
    }
    if (q->getValidCDText() != valid) {
        q->setValidCDText(valid);
        Q_EMIT modified();
    }
    return true;
}

} // namespace zerol
