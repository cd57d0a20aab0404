/*
 * Edits one questionnaire item through named Qt properties: the head and the options panel read
 * and write these properties, and each property reads from or writes to the current item. setCQ
 * loads the item into the head and options panel, then replaceClassFrame picks the grids frame,
 * the controls frame or none for the item's class. Both class frames are created on first use,
 * kept hidden when not needed, and reused for later items. Every write calls changed(), and
 * takeModified() reads and clears that mark. The battery-editing mode redirects the code-frame
 * flags, the valid-code text and the frame id to the battery's fields.
 */
#include "editor/qedit.h"

#include "editor/cf_editor.h"
#include "editor/controls.h"
#include "editor/grids.h"
#include "editor/options.h"
#include "editor/qhead.h"
#include "model/items.h"

#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

namespace zerol {

using namespace Qt::StringLiterals;

namespace {

QString fromStd(const std::string& s) {
    return QString::fromStdString(s);
}
std::string toStd(const QString& s) {
    return s.toStdString();
}

// Which class frame an item needs below the head.
enum class ClassFrame { None, Grids, Controls };

// Choice, numeric, scale, open-text and grid items get the grids frame, and controls items get the
// controls frame. Of the block starts, only loop starts and page starts get the grids frame. Every
// other class gets no frame below the head.
ClassFrame classFrameOf(const TQuestion& q) {
    switch (q.itemClass()) {
    case ItemClass::TChoice:
    case ItemClass::TNumeric:
    case ItemClass::TSCale:
    case ItemClass::TOpenText:
    case ItemClass::TGrid:
        return ClassFrame::Grids;
    case ItemClass::TControls:
        return ClassFrame::Controls;
    case ItemClass::TBlockStart:
        return q.QType() == kind::LoopStart || q.QType() == kind::PageStart ? ClassFrame::Grids
                                                                            : ClassFrame::None;
    default:
        return ClassFrame::None;
    }
}

} // namespace

TfrQEdit::TfrQEdit(QWidget* parent) : TzrFrame(parent) {
    setObjectName(u"frQEdit"_s);
    buildLayout();
}

TfrQEdit::~TfrQEdit() = default;

void TfrQEdit::buildLayout() {
    // pnlCodes (head above the class frame) on the left, the options panel
    // on the right, each with a splitter.
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(u"Splitter1"_s);
    split->setChildrenCollapsible(false);
    auto* codes = new QSplitter(Qt::Vertical, split);
    codes->setObjectName(u"pnlCodes"_s);
    codes->setChildrenCollapsible(false);
    auto* panel1 = new QWidget(codes);
    panel1->setObjectName(u"Panel1"_s);
    m_head = new TfrQHead(this, panel1);
    auto* headLayout = new QVBoxLayout(panel1);
    headLayout->setContentsMargins(0, 0, 0, 0);
    headLayout->addWidget(m_head);
    m_classHolder = new QWidget(codes);
    m_classHolder->setObjectName(u"pnlClassFrame"_s);
    auto* holderLayout = new QVBoxLayout(m_classHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    codes->addWidget(panel1);
    codes->addWidget(m_classHolder);
    codes->setStretchFactor(0, 0);
    codes->setStretchFactor(1, 1);
    codes->setSizes({285, 500});

    auto* scroll = new QScrollArea(split);
    scroll->setObjectName(u"pnlOptions"_s);
    // The options panel is sized to the viewport's width with no horizontal scrolling, so only a
    // vertical scroll bar can appear.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_options = new TfrOptions(this, scroll);
    scroll->setWidget(m_options);
    scroll->setMinimumWidth(285);
    split->addWidget(codes);
    split->addWidget(scroll);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    split->setSizes({700, 285});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);
}

TfrGrids* TfrQEdit::grids() const {
    // This is null when the shown class frame is the controls frame or when no frame is shown.
    return qobject_cast<TfrGrids*>(m_classFrame);
}

TfrControls* TfrQEdit::controls() const {
    return qobject_cast<TfrControls*>(m_classFrame);
}

void TfrQEdit::setQnnr(TQuestionnaire* qnnr) {
    // Only frames that already exist get the questionnaire here. A frame created later gets it
    // from replaceClassFrame before it is shown.
    TzrFrame::setQnnr(qnnr);
    if (m_gridsFrame) m_gridsFrame->setQnnr(qnnr);
    if (m_controlsFrame) m_controlsFrame->setQnnr(qnnr);
}

void TfrQEdit::setCQ(TQuestion* item) {
    // Setting the same item again does nothing, which is why reload clears the item first.
    if (item == CQ()) return;
    TzrFrame::setCQ(item);
    m_selectedRow = 0;
    // The code options of the previous item's row are cleared before anything else loads.
    m_options->showCodeOptions(nullptr);
    m_head->setCQ(item);
    m_options->setCQ(item);
    replaceClassFrame();
    // User-defined forms switch to battery-editing mode. Nothing here switches that mode off
    // again.
    if (item && item->getIntOptionValue(opSubType) == kind::UserDefinedForm)
        setBatteryEditing(true);
}

TfrGrids* TfrQEdit::gridsFrame() {
    // The frame is built once, so its signal connections are made only once.
    if (!m_gridsFrame) {
        m_gridsFrame = new TfrGrids(this, m_classHolder);
        m_gridsFrame->hide();
        m_classHolder->layout()->addWidget(m_gridsFrame);
        connect(m_gridsFrame, &TfrGrids::modified, this, [this] { changed(); });
        connect(m_gridsFrame, &TfrGrids::frameShown, this, [this] { m_options->showFrameId(); });
        // The grids frame follows every frame id written through setCfid.
        connect(this, &TfrQEdit::cfidWritten, m_gridsFrame, &TfrGrids::frameChange);
        // The code options panel is emptied when the code-frame editor releases its row objects,
        // so it does not keep showing rows that are gone.
        connect(m_gridsFrame->cfEditor(), &TCFEditor::rowObjectsReleased, this,
                [this] { m_options->showCodeOptions(nullptr); });
    }
    return m_gridsFrame;
}

TfrControls* TfrQEdit::controlsFrame() {
    if (!m_controlsFrame) {
        m_controlsFrame = new TfrControls(m_classHolder);
        m_controlsFrame->hide();
        m_classHolder->layout()->addWidget(m_controlsFrame);
        connect(m_controlsFrame, &TfrControls::modified, this, [this] { changed(); });
    }
    return m_controlsFrame;
}

void TfrQEdit::replaceClassFrame() {
    // The two class frames are made once and handed each item: building
    // one costs far more than loading an item into it.
    if (m_classFrame) {
        // The old frame lets go of its item and is only hidden, so it can be reused for the next
        // item.
        m_classFrame->setCQ(nullptr);
        m_classFrame->hide();
        m_classFrame = nullptr;
    }
    TQuestion* item = CQ();
    if (!item) return;
    TzrFrame* frame = nullptr;
    switch (classFrameOf(*item)) {
    case ClassFrame::None:
        // With no frame needed, m_classFrame stays null and grids() and controls() return null.
        return;
    case ClassFrame::Grids:
        frame = gridsFrame();
        break;
    case ClassFrame::Controls:
        frame = controlsFrame();
        break;
    }
    m_classFrame = frame;
    // The questionnaire is handed over before the item, so the frame has it when it loads the
    // item.
    frame->setQnnr(Qnnr());
    // Shown first: a hidden tab bar does not tell the layout about the tabs
    // it gets.
    frame->show();
    frame->setCQ(item);
}

bool TfrQEdit::commit() {
    // With no item there is nothing to store, so the commit succeeds.
    if (!CQ()) return true;
    m_head->commit();
    m_options->storeAll();
    // The head and the options panel are always stored first. Only the class frame can make the
    // commit fail.
    return m_classFrame ? m_classFrame->commit() : true;
}

void TfrQEdit::clear() {
    setCQ(nullptr);
}

void TfrQEdit::reload() {
    TQuestion* item = CQ();
    // Clearing first gets past setCQ's same-item check, so the whole item is loaded again. For
    // example, clearing item 7 and then setting item 7 reloads it.
    setCQ(nullptr);
    setCQ(item);
}

void TfrQEdit::useOwnFrame() {
    if (!CQ()) return;
    // For example, Qnumber 12 gives CFID 12, or -12 in battery-editing mode.
    setCfid(m_batteryEditing ? -CQ()->Qnumber : CQ()->Qnumber);
}

void TfrQEdit::changed() {
    if (m_modified) return;
    m_modified = true;
    Q_EMIT edited();
}

bool TfrQEdit::takeModified() {
    const bool was = m_modified;
    m_modified = false;
    return was;
}

// --- properties ---------------------------------------------------------------

int TfrQEdit::qNumber() const {
    return CQ() ? CQ()->Qnumber : 0;
}

int TfrQEdit::kindValue() const {
    return CQ() ? CQ()->QType() : -1;
}

void TfrQEdit::setKindValue(int k) {
    if (!CQ()) return;
    CQ()->setQType(k);
    changed();
}

int TfrQEdit::subType() const {
    if (!CQ()) return 0;
    // The Share Battery flag wins over the stored sub type.
    if (CQ()->getFlag(flag::ShareBattery)) return kind::ShareBattery;
    return CQ()->getIntOptionValue(opSubType);
}

void TfrQEdit::setSubType(int value) {
    TQuestion* q = CQ();
    if (!q) return;
    q->setIntOptionValue(opSubType, value);
    // Choosing Share Battery also sets the flag, so subType() reports it afterwards.
    if (value == kind::ShareBattery) {
        q->setFlag(flag::ShareBattery, true);
    } else if (value == kind::PageStart && q->QType() == kind::PageStart) {
        // Choosing "Page Start" again must be able to undo "Share Battery";
        // the flag would otherwise keep the page sharing for good.
        q->setFlag(flag::ShareBattery, false);
    }
    changed();
    // The options panel is relabelled with the effective sub type, which can be Share Battery
    // because of the flag rather than the value just written.
    m_options->relabel(subType());
}

QString TfrQEdit::qName() const {
    return CQ() ? fromStd(CQ()->QName()) : QString();
}

void TfrQEdit::setQName(const QString& name) {
    if (!CQ()) return;
    // The cut counts UTF-16 units. For example, 19 letters followed by an emoji leave a high
    // surrogate as the 20th unit, which is dropped, so the name keeps 19 units and no broken pair.
    QString cut = name.left(20);
    if (!cut.isEmpty() && cut.back().isHighSurrogate()) cut.chop(1);
    CQ()->setQName(toStd(cut));
    changed();
}

QString TfrQEdit::qText() const {
    return CQ() ? fromStd(CQ()->getQText()) : QString();
}

void TfrQEdit::setQText(const QString& text) {
    if (!CQ()) return;
    CQ()->setQText(toStd(text));
    changed();
}

int TfrQEdit::frameBit(int codeFrameBit) const {
    if (!m_batteryEditing) return codeFrameBit;
    // Only the four code-frame bits have battery counterparts. Any other bit is passed through
    // unchanged in both modes.
    switch (codeFrameBit) {
    case OwSBit:
        return flag::BOwS;
    case OwoSBit:
        return flag::BOwoS;
    case RandCBit:
        return flag::RandB;
    case SortCBit:
        return flag::SortB;
    default:
        return codeFrameBit;
    }
}

bool TfrQEdit::flag(int bit) {
    // This read is not const because the options panel is told the bit and its value on every
    // read, as well as on every write.
    const bool on = CQ() && CQ()->getFlag(bit);
    m_options->flagNotified(bit, on);
    return on;
}

void TfrQEdit::setFlagBit(int bit, bool on) {
    if (!CQ()) return;
    CQ()->setFlag(bit, on);
    changed();
    m_options->flagNotified(bit, on);
}

QString TfrQEdit::option(int k) const {
    return CQ() ? fromStd(CQ()->getOptions(OptionText(k))) : QString();
}

void TfrQEdit::setOption(int k, const QString& value) {
    if (!CQ()) return;
    CQ()->setOptions(OptionText(k), toStd(value));
    changed();
}

int TfrQEdit::dispCols() const {
    // Only choice items have display columns. Other items read 0 and ignore writes.
    if (!CQ() || CQ()->itemClass() != ItemClass::TChoice) return 0;
    return CQ()->getIntOptionValue(opColumnNumber);
}

void TfrQEdit::setDispCols(int columns) {
    if (!CQ() || CQ()->itemClass() != ItemClass::TChoice) return;
    CQ()->setIntOptionValue(opColumnNumber, columns);
    changed();
}

QString TfrQEdit::etcs() const {
    return CQ() ? fromStd(CQ()->ETCS.text()) : QString();
}

void TfrQEdit::setEtcs(const QString& text) {
    if (!CQ()) return;
    CQ()->ETCS.setText(toStd(text));
    changed();
}

QString TfrQEdit::valValText() const {
    if (!CQ()) return {};
    return fromStd(m_batteryEditing ? CQ()->getValidBDText() : CQ()->getValidCDText());
}

void TfrQEdit::setValValText(const QString& text) {
    if (!CQ()) return;
    if (m_batteryEditing) {
        CQ()->setValidBDText(toStd(text));
    } else {
        CQ()->setValidCDText(toStd(text));
    }
    changed();
}

int TfrQEdit::cfid() {
    // The options panel refreshes its unsync state on every read, even when there is no item.
    m_options->refreshUnsync();
    if (!CQ()) return 0;
    return m_batteryEditing ? CQ()->GetSyncB() : CQ()->GetSyncC();
}

void TfrQEdit::setCfid(int id) {
    if (!CQ()) return;
    if (m_batteryEditing) {
        CQ()->SyncB = id;
    } else {
        CQ()->SyncC = id;
    }
    changed();
    m_options->showFrameId();
    // Emitted after the write, so the grids frame reads the new id when it follows.
    Q_EMIT cfidWritten(id);
}

void TfrQEdit::setBatteryEditing(bool on) {
    // A repeated value does nothing, so the options panel switches mode only on a real change.
    if (on == m_batteryEditing) return;
    m_batteryEditing = on;
    m_options->setBatteryMode(on);
}

void TfrQEdit::setSelectedRow(int n) {
    TfrGrids* g = grids();
    // The row number starts at 1 and must be within the grid's rows, and the grids frame must be
    // the one shown. Otherwise the selected row and the panel stay as they were.
    if (!g || n < 1 || n > g->cfEditor()->rowCount()) return;
    m_selectedRow = n;
    m_options->showCodeOptions(g->cfEditor()->rowObject(n - 1));
}

} // namespace zerol
