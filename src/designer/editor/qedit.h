#pragma once
// The question editor frame on the "Question define" page: the head (label,
// title, ask-if, text) on top, the options panel on the right and, below
// the head, the class frame the item's class needs (code frames and
// battery, or the rules of a computing item).
//
// The head and the options panel never touch the item: their controls are
// bound by name to this frame's properties, which read and write the item.
// In battery-editing mode the code-frame flags, the valid-code text and the
// frame id are those of the battery instead, so one control serves both.
// Every property reads empty, 0 or false without an item and writes nothing
// then.

#include "editor/zr_frame.h"

#include <QPointer>

class QSplitter;

namespace zerol {

class TCodeItem;
class TfrControls;
class TfrGrids;
class TfrOptions;
class TfrQHead;

class TfrQEdit : public TzrFrame {
    Q_OBJECT
    Q_PROPERTY(int QNumber READ qNumber)
    Q_PROPERTY(int QType READ kindValue WRITE setKindValue)
    Q_PROPERTY(int SubType READ subType WRITE setSubType)
    Q_PROPERTY(QString QName READ qName WRITE setQName)
    Q_PROPERTY(QString QText READ qText WRITE setQText)
    Q_PROPERTY(bool Required READ required WRITE setRequired)
    Q_PROPERTY(bool MultiSelect READ multiSelect WRITE setMultiSelect)
    Q_PROPERTY(bool BipolarScale READ bipolarScale WRITE setBipolarScale)
    Q_PROPERTY(bool ShowSum READ showSum WRITE setShowSum)
    Q_PROPERTY(bool ShowScaleValue READ showScaleValue WRITE setShowScaleValue)
    Q_PROPERTY(bool None READ noneFlag WRITE setNoneFlag)
    Q_PROPERTY(bool DK READ dk WRITE setDk)
    Q_PROPERTY(bool OwS READ ows WRITE setOws)
    Q_PROPERTY(bool OwoS READ owos WRITE setOwos)
    Q_PROPERTY(bool Randomize READ randomize WRITE setRandomize)
    Q_PROPERTY(bool Sort READ sort WRITE setSort)
    Q_PROPERTY(QString AskIf READ askIf WRITE setAskIf)
    Q_PROPERTY(QString QTitle READ qTitle WRITE setQTitle)
    Q_PROPERTY(QString Pretext READ preText WRITE setPreText)
    Q_PROPERTY(QString PostText READ postText WRITE setPostText)
    Q_PROPERTY(QString OwSText READ owsText WRITE setOwsText)
    Q_PROPERTY(QString OwoSText READ owosText WRITE setOwosText)
    Q_PROPERTY(QString noneText READ noneText WRITE setNoneText)
    Q_PROPERTY(QString DKText READ dkText WRITE setDkText)
    Q_PROPERTY(QString ExcludeInputs READ excludeInputs WRITE setExcludeInputs)
    Q_PROPERTY(QString InputPattern READ inputPattern WRITE setInputPattern)
    Q_PROPERTY(QString ResidualCode READ residualCode WRITE setResidualCode)
    Q_PROPERTY(QString MinDef READ minDef WRITE setMinDef)
    Q_PROPERTY(QString MaxDef READ maxDef WRITE setMaxDef)
    Q_PROPERTY(QString StepDef READ stepDef WRITE setStepDef)
    Q_PROPERTY(QString SumDef READ sumDef WRITE setSumDef)
    Q_PROPERTY(int Disp_Cols READ dispCols WRITE setDispCols)
    Q_PROPERTY(QString ETCS READ etcs WRITE setEtcs)
    Q_PROPERTY(QString ValValText READ valValText WRITE setValValText)
    Q_PROPERTY(int CFID READ cfid WRITE setCfid)
    Q_PROPERTY(bool BatteryEditing READ batteryEditing WRITE setBatteryEditing)
    Q_PROPERTY(int SelectedRow READ selectedRow WRITE setSelectedRow)

public:
    explicit TfrQEdit(QWidget* parent = nullptr);
    ~TfrQEdit() override;

    // Reloads the head and the options panel and replaces the class frame.
    void setCQ(TQuestion* item) override;
    void setQnnr(TQuestionnaire* qnnr) override;
    // Stores what the head and the options panel hold and asks the class
    // frame to write its lists back; false when the class frame refuses
    // (it has said why).
    bool commit() override;
    // Sets the current item to none.
    void clear();
    // The item's own frame of the mode in use: CFID := Qnumber, or -Qnumber
    // in battery-editing mode.
    void useOwnFrame();
    // True once something was written into the item since the last call.
    bool takeModified();

    TfrQHead* head() const { return m_head; }
    TfrOptions* options() const { return m_options; }
    // The class frame shown, or null.
    TzrFrame* classFrame() const { return m_classFrame; }
    TfrGrids* grids() const;
    TfrControls* controls() const;

    // --- the published properties
    int qNumber() const;
    int kindValue() const;
    void setKindValue(int kind);
    int subType() const;
    void setSubType(int value);
    QString qName() const;
    void setQName(const QString& name);
    QString qText() const;
    void setQText(const QString& text);

    bool required() { return flag(RequiredBit); }
    void setRequired(bool on) { setFlagBit(RequiredBit, on); }
    bool multiSelect() { return flag(MultiSelectBit); }
    void setMultiSelect(bool on) { setFlagBit(MultiSelectBit, on); }
    bool bipolarScale() { return flag(BipolarBit); }
    void setBipolarScale(bool on) { setFlagBit(BipolarBit, on); }
    bool showSum() { return flag(ShowSumBit); }
    void setShowSum(bool on) { setFlagBit(ShowSumBit, on); }
    bool showScaleValue() { return flag(ShowScaleValueBit); }
    void setShowScaleValue(bool on) { setFlagBit(ShowScaleValueBit, on); }
    bool noneFlag() { return flag(NoneBit); }
    void setNoneFlag(bool on) { setFlagBit(NoneBit, on); }
    bool dk() { return flag(DkBit); }
    void setDk(bool on) { setFlagBit(DkBit, on); }
    // The code-frame flags, or the battery's in battery-editing mode.
    bool ows() { return flag(frameBit(OwSBit)); }
    void setOws(bool on) { setFlagBit(frameBit(OwSBit), on); }
    bool owos() { return flag(frameBit(OwoSBit)); }
    void setOwos(bool on) { setFlagBit(frameBit(OwoSBit), on); }
    bool randomize() { return flag(frameBit(RandCBit)); }
    void setRandomize(bool on) { setFlagBit(frameBit(RandCBit), on); }
    bool sort() { return flag(frameBit(SortCBit)); }
    void setSort(bool on) { setFlagBit(frameBit(SortCBit), on); }

    QString askIf() const { return option(9); }
    void setAskIf(const QString& v) { setOption(9, v); }
    QString qTitle() const { return option(8); }
    void setQTitle(const QString& v) { setOption(8, v); }
    QString preText() const { return option(4); }
    void setPreText(const QString& v) { setOption(4, v); }
    QString postText() const { return option(5); }
    void setPostText(const QString& v) { setOption(5, v); }
    QString owsText() const { return option(18); }
    void setOwsText(const QString& v) { setOption(18, v); }
    QString owosText() const { return option(17); }
    void setOwosText(const QString& v) { setOption(17, v); }
    QString noneText() const { return option(15); }
    void setNoneText(const QString& v) { setOption(15, v); }
    QString dkText() const { return option(16); }
    void setDkText(const QString& v) { setOption(16, v); }
    QString excludeInputs() const { return option(13); }
    void setExcludeInputs(const QString& v) { setOption(13, v); }
    QString inputPattern() const { return option(22); }
    void setInputPattern(const QString& v) { setOption(22, v); }
    QString residualCode() const { return option(25); }
    void setResidualCode(const QString& v) { setOption(25, v); }
    QString minDef() const { return option(1); }
    void setMinDef(const QString& v) { setOption(1, v); }
    QString maxDef() const { return option(2); }
    void setMaxDef(const QString& v) { setOption(2, v); }
    QString stepDef() const { return option(3); }
    void setStepDef(const QString& v) { setOption(3, v); }
    QString sumDef() const { return option(6); }
    void setSumDef(const QString& v) { setOption(6, v); }

    int dispCols() const;
    void setDispCols(int columns);
    QString etcs() const;
    void setEtcs(const QString& text);
    QString valValText() const;
    void setValValText(const QString& text);
    // The frame id in use: SyncC, or SyncB in battery-editing mode.
    int cfid();
    void setCfid(int id);
    bool batteryEditing() const { return m_batteryEditing; }
    void setBatteryEditing(bool on);
    int selectedRow() const { return m_selectedRow; }
    // Shows the code options of row n (from 1) of the code-frame grid in
    // the options panel; nothing when the grid has fewer rows.
    void setSelectedRow(int n);

Q_SIGNALS:
    // The frame id in use was written (the class frame follows it).
    void cfidWritten(int id);

private:
    // Flag bits of the item (see model/kinds.h).
    static constexpr int OwSBit = 1, OwoSBit = 2, NoneBit = 4, DkBit = 8, RandCBit = 16,
                         MultiSelectBit = 128, RequiredBit = 4096, SortCBit = 65536,
                         BipolarBit = 1048576, ShowScaleValueBit = 2097152, ShowSumBit = 4194304;

    void buildLayout();
    void replaceClassFrame();
    // The battery's bit in battery-editing mode, the code frame's otherwise.
    int frameBit(int codeFrameBit) const;
    // Flag reads and writes also tell the options panel the bit and value.
    bool flag(int bit);
    void setFlagBit(int bit, bool on);
    QString option(int k) const;
    void setOption(int k, const QString& value);
    void changed() { m_modified = true; }

    TfrQHead* m_head = nullptr;
    TfrOptions* m_options = nullptr;
    QPointer<TzrFrame> m_classFrame;
    QWidget* m_classHolder = nullptr;
    bool m_batteryEditing = false;
    int m_selectedRow = 0;
    bool m_modified = false;
};

} // namespace zerol
