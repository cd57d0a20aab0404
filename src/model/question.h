#pragma once
// One questionnaire item: a question, a text display, a block start or end,
// a skip, a variable or a quota check. The item classes (choice.h, ...)
// override the virtual operations; the editor reaches an item through its
// published properties.

#include "base/string_list.h"
#include "model/code_frame.h"
#include "model/kinds.h"
#include "model/published.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zerol {

class CodeOptionIndex;
class DocumentSink;
class MemTable;
class TCodeFrames;
class TSample;
class TZRSpec;
class TzrList;

class TQuestion : public Published {
public:
    // Every list empty, every number 0, every text empty.
    explicit TQuestion(std::string projectId = {}, std::int32_t runNo = 0);
    ~TQuestion() override;
    TQuestion(const TQuestion&) = delete;
    TQuestion& operator=(const TQuestion&) = delete;

    virtual ItemClass itemClass() const { return ItemClass::TQuestion; }
    const char* className() const { return itemClassName(itemClass()); }

    // --- Virtual operations, in the order the item classes override them.

    // Id of the battery frame in use: 0 for a kind without a battery.
    virtual std::int32_t GetSyncB() const;
    // Id of the code frame in use: 0 for a kind without a code frame.
    virtual std::int32_t GetSyncC() const;
    // Renderings of the item; the base versions give empty texts.
    virtual std::string getWebText();
    virtual std::string getCheckText();
    virtual std::string getScriptText();
    virtual std::string getPreviewText();
    virtual std::string getPrintText();
    virtual std::string getResponseText();
    // Sets DesignMode; gives the number of the item whose page is shown in
    // this item's place (the base: the item itself).
    virtual std::int32_t PrepareWeb(bool designMode);
    // The item's step when a respondent reaches it (the base: the item).
    virtual std::int32_t Run(std::int32_t direction, bool pass);
    // Reads the item from the current row of a question-definition table.
    // With frames, the item's own frames are created in that map (a frame
    // already there is kept); without, they become Battery and CodeFrame.
    // With code options, the frames in use read their per-code options.
    virtual void LoadRow(MemTable& row, const CodeOptionIndex* codeOptions, TCodeFrames* frames);
    // Writes the item into the current row (appended by the caller, posted
    // after); the frames in use write their per-code options.
    virtual void SaveRow(MemTable& row, MemTable* codeOptions);
    virtual void WriteToDocument(DocumentSink& document);

    // --- Published properties
    const PropertyTable& publishedProperties() const override;
    static const PropertyTable& propertyTable();

    // --- Fields

    const std::string& QName() const { return m_QName; }
    // Longer texts are cut to at most 20 bytes, never inside a character.
    void setQName(std::string_view name);
    std::int32_t QType() const { return m_QType; }
    // Entry codes: 3 stores 2 with MultiSelect, 6 stores 4 with SubType 6,
    // 15/16/17 store 16 with SubType 15/16/17; any other code as given.
    void setQType(std::int32_t kind);

    std::int32_t Ord = 0;
    std::int32_t Qnumber = 0;
    // Partner of a block start / block end (the other end's number).
    std::int32_t FSize = 0;
    // Stored frame ids: 0 means the item's own frame.
    std::int32_t SyncB = 0;
    std::int32_t SyncC = 0;
    std::int32_t Flags = 0;
    StringList QTexts;
    StringList ValidB;      // ";" delimited, strict
    StringList ValidC;      // ";" delimited, strict
    StringList Options;     // name=value
    StringList Validations; // condition\message
    StringList ETCS;        // ";" delimited, quoted with a blank
    // Own frames of an item outside a questionnaire.
    std::unique_ptr<TCodeFrame> Battery;
    std::unique_ptr<TCodeFrame> CodeFrame;
    std::string project_id;
    std::int32_t RunNo = 0;
    std::int32_t Parent = 0;
    std::int32_t First_Child = 0;
    std::int32_t Next_Sibling = 0;
    // The questionnaire's frames (not owned); set when the item is added.
    TCodeFrames* SharedFrames = nullptr;
    std::unique_ptr<TCodeList> ShownCodes;
    std::unique_ptr<TCodeList> ShownElements;
    // Recorded answers of the respondent (not owned).
    MemTable* AnswerRows = nullptr;
    // The respondent whose answers are piped (not owned).
    TSample* Sample = nullptr;
    bool DesignMode = false;
    std::string WebQText;

    // --- Flags, texts and options

    bool getFlag(std::int32_t bit) const { return (Flags & bit) != 0; }
    void setFlag(std::int32_t bit, bool on) { Flags = on ? (Flags | bit) : (Flags & ~bit); }

    std::string getQText() const { return QTexts.text(); }
    void setQText(std::string_view text) { QTexts.setText(text); }
    std::string getOptionsText() const { return Options.text(); }
    void setOptionsText(std::string_view text) { Options.setText(text); }

    // The value of key, trimmed; empty when the key is absent.
    std::string getOptions(std::string_view key) const;
    // Sets key=value, appending the line when missing.
    void setOptions(std::string_view key, std::string_view value);
    // Option k untrimmed / stored as given / stored as decimal text.
    std::string getStringOptionValue(int k) const;
    void setStringOptionValue(int k, std::string_view value);
    void setIntOptionValue(int k, std::int32_t value);
    // Option k as an integer, with its default when absent or not a number.
    // The limits (1, 2, 3, 6, 25) are expressions: 0 in design mode,
    // otherwise piped and evaluated; then 0 gives 1 for the step (3) and
    // 100 for the constant sum (6). SubType (10) falls back to QType.
    std::int32_t getIntOptionValue(int k) const;

    std::string getValidBText() const { return ValidB.text(); }
    void setValidBText(std::string_view t) { ValidB.setText(t); }
    std::string getValidCText() const { return ValidC.text(); }
    void setValidCText(std::string_view t) { ValidC.setText(t); }
    std::string getValidBDText() const { return ValidB.delimitedText(); }
    void setValidBDText(std::string_view t) { ValidB.setDelimitedText(t); }
    std::string getValidCDText() const { return ValidC.delimitedText(); }
    void setValidCDText(std::string_view t) { ValidC.setDelimitedText(t); }
    std::string getValidationDefs() const { return Validations.text(); }
    void setValidationDefs(std::string_view t) { Validations.setText(t); }

    // --- Frames in use: from SharedFrames when set, else the own frames.
    TCodeFrame* batteryInUse() const;
    TCodeFrame* codeFrameInUse() const;
    // Text of the frame in use; empty when there is none. The setters
    // replace the text of the frame in use and do nothing without one.
    std::string getBatteryText() const;
    void setBatteryText(std::string_view text);
    std::string getRCodesText() const;
    void setRCodesText(std::string_view text);

    // "12*.[Q1]{#3=1}Your age?": number, required mark, label, ask-if,
    // then the title, the block-end text or the first 35 characters of the
    // question text.
    std::string NodeText() const;
    // The battery / the code frame as the print text lists them: own lines,
    // "(None)", or the frame synced to; then the other answers and the
    // valid-code conditions. mr separates code and caption by ", " (a
    // multiple choice) instead of ") ".
    std::string getBatteryPrintText() const;
    std::string getRCodesPrintText(bool mr = false) const;
    std::string TableId() const;
    std::string QFormTableDefStr() const;
    std::string getLoopTag() const;

    // --- Piping (piping.cpp). Without an answer store: RCodesOf gives
    // "9999", RTextOf the reference's own text, OpenText "Code " + code.

    // s trimmed, with up to 101 references replaced by the answers of the
    // sample: "{#3}" by the answer's text, "#3" by its codes.
    static std::string ReplaceZRSpecs(TSample* sample, std::string_view s);
    static std::string RCodesOf(TSample* sample, TZRSpec& spec);
    static std::string RTextOf(TSample* sample, TZRSpec& spec);
    std::string OpenText(std::int32_t code) const;
    // The text piped for Sample and evaluated is the Y/N value true.
    // ExpressionError for a number that does not fit 32 bits, an overflow or
    // a division by zero.
    bool conditionTest(std::string_view text) const;
    // True without an AskIf option; else the condition test of it.
    bool askIfTest() const;
    // Fills out with the lines of frame that validList lets through (all of
    // them in design mode or without conditions) and the extra codes the
    // respondent gave beyond the frame. The list keeps its piped text.
    void validCodeFilter(const TCodeFrame* frame, StringList& validList, TzrList& extraCodes,
                         TCodeList& out);
    // ShownCodes / ShownElements rebuilt; false when the page would show
    // nothing of the frame.
    bool shownCodes();
    bool shownElements();

protected:
    // The battery / code-frame id an item class with that frame uses.
    std::int32_t ownBatteryId() const { return SyncB != 0 ? SyncB : -Qnumber; }
    std::int32_t ownCodeFrameId() const { return SyncC != 0 ? SyncC : Qnumber; }

private:
    std::string m_QName;
    std::int32_t m_QType = 0;
};

} // namespace zerol
