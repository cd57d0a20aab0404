/*
 * Implements the base item: its stored name and kind, option access, the choice of frames and the
 * tree-node caption. Integer options are parsed with per-option defaults. The limit options are
 * instead evaluated as piped expressions, unless DesignMode, recorded by PrepareWeb, is set.
 * Frames come from SharedFrames through GetSyncB/GetSyncC when that map is set, otherwise from the
 * own Battery and CodeFrame. The base virtual operations give empty texts, zero ids or the item's
 * own number.
 */
#include "model/question.h"

#include "base/format.h"
#include "base/utf8.h"
#include "model/code_frames.h"
#include "model/piping.h"
#include "model/sample.h"

namespace zerol {

namespace {

constexpr std::size_t kQNameBytes = 20;

// At most n bytes of s, cut before a character that would not fit whole.
std::string cutWholeChars(std::string_view s, std::size_t n) {
    if (s.size() <= n) return std::string(s);
    std::size_t e = n;
    while (e > 0 && (static_cast<unsigned char>(s[e]) & 0xC0) == 0x80)
        --e;
    return std::string(s.substr(0, e));
}

// These options hold expressions, so getIntOptionValue evaluates them rather than parsing them.
bool isLimitOption(int k) {
    return k == opMinValue || k == opMaxValue || k == opStepValue || k == opConstantSum ||
           k == opResidualCode;
}

} // namespace

TQuestion::TQuestion(std::string projectId, std::int32_t runNo)
    : project_id(std::move(projectId)), RunNo(runNo) {
    // The list formats are fixed here so that later text setters split on ';' and split validation
    // lines on the backslash.
    ValidB.delimiter = ';';
    ValidB.strictDelimiter = true;
    ValidC.delimiter = ';';
    ValidC.strictDelimiter = true;
    Validations.nameValueSeparator = '\\';
    ETCS.delimiter = ';';
    ETCS.quoteChar = ' ';
}

TQuestion::~TQuestion() = default;

void TQuestion::setQName(std::string_view name) {
    m_QName = cutWholeChars(name, kQNameBytes);
}

// The SubType option is written through setIntOptionValue, which stores nothing when the option
// has no key text.
void TQuestion::setQType(std::int32_t k) {
    switch (k) {
    case kind::MultipleChoice:
        m_QType = kind::Choice;
        setFlag(flag::MultiSelect, true);
        break;
    case kind::ConstantSum:
        m_QType = kind::Integer;
        setIntOptionValue(opSubType, kind::ConstantSum);
        break;
    case kind::ExclusiveGrid:
    case kind::HorizontalGrid:
    case kind::VerticalGrid:
        m_QType = kind::HorizontalGrid;
        setIntOptionValue(opSubType, k);
        break;
    default:
        m_QType = k;
    }
}

std::int32_t TQuestion::GetSyncB() const {
    return 0;
}
std::int32_t TQuestion::GetSyncC() const {
    return 0;
}
std::string TQuestion::getCheckText() {
    return {};
}
std::string TQuestion::getScriptText() {
    return {};
}
std::string TQuestion::getResponseText() {
    return {};
}

std::int32_t TQuestion::PrepareWeb(bool designMode) {
    // getIntOptionValue reads this flag to skip evaluating the limit options.
    DesignMode = designMode;
    return Qnumber;
}

std::int32_t TQuestion::Run(std::int32_t, bool) {
    return Qnumber;
}

std::string TQuestion::getOptions(std::string_view key) const {
    return trimControl(Options.value(key));
}

void TQuestion::setOptions(std::string_view key, std::string_view value) {
    Options.setValue(key, value);
}

std::string TQuestion::getStringOptionValue(int k) const {
    const std::string& key = OptionText(k);
    return key.empty() ? std::string() : Options.value(key);
}

void TQuestion::setStringOptionValue(int k, std::string_view value) {
    const std::string& key = OptionText(k);
    if (!key.empty()) Options.setValue(key, value);
}

void TQuestion::setIntOptionValue(int k, std::int32_t value) {
    setStringOptionValue(k, intToStr(value));
}

// Reads the trimmed value. In design mode the step option has v 0, so it gives 1, and the constant
// sum gives 100. A column number of "abc" gives 2, and a SubType of "0" or none gives QType.
std::int32_t TQuestion::getIntOptionValue(int k) const {
    std::string text = getOptions(OptionText(k));
    if (isLimitOption(k)) {
        std::int32_t v = DesignMode ? 0 : optionExpressionValue(Sample, text);
        if (v == 0 && k == opStepValue) return 1;
        if (v == 0 && k == opConstantSum) return 100;
        return v;
    }
    std::int32_t v;
    bool isNumber = tryStrToInt(text, v);
    if (k == opColumnNumber) return isNumber ? v : 2;
    if (k == opSubType) return isNumber && v != 0 ? v : m_QType;
    return isNumber ? v : 0;
}

// With SharedFrames set, the own Battery is ignored even when present, and the result may be null.
TCodeFrame* TQuestion::batteryInUse() const {
    if (SharedFrames) return SharedFrames->find(GetSyncB());
    return Battery.get();
}

TCodeFrame* TQuestion::codeFrameInUse() const {
    if (SharedFrames) return SharedFrames->find(GetSyncC());
    return CodeFrame.get();
}

std::string TQuestion::getBatteryText() const {
    const TCodeFrame* f = batteryInUse();
    return f ? f->text() : std::string();
}

void TQuestion::setBatteryText(std::string_view text) {
    if (TCodeFrame* f = batteryInUse()) f->setText(text);
}

std::string TQuestion::getRCodesText() const {
    const TCodeFrame* f = codeFrameInUse();
    return f ? f->text() : std::string();
}

void TQuestion::setRCodesText(std::string_view text) {
    if (TCodeFrame* f = codeFrameInUse()) f->setText(text);
}

std::string TQuestion::NodeText() const {
    std::string head = intToStr(Qnumber);
    if (getFlag(flag::Required)) head += '*';
    head += '.';
    if (!m_QName.empty()) head += "[" + m_QName + "]";
    std::string askIf = getOptions(OptionText(opAskIf));
    if (!askIf.empty()) head += "{" + askIf + "}";

    std::string tail = getOptions(OptionText(opTitle));
    // A title option replaces the generated tail. Line breaks become blanks before the cut.
    // Example: a BlockEnd numbered 7 with FSize 4 and no other parts gives "7.Block end to #4".
    if (tail.empty()) {
        if (m_QType == kind::BlockEnd)
            tail = "Block end to #" + intToStr(FSize);
        else
            tail = cutChars(replaceAll(getQText(), "\r\n", " "), 35);
    }
    return head + tail;
}

std::string TQuestion::TableId() const {
    return "Q" + intToStr(Qnumber);
}

std::string TQuestion::QFormTableDefStr() const {
    return "<table id=\"" + TableId() + "\" align=\"center\" cellpadding=0 cellspacing=3 border=0>";
}

std::string TQuestion::getLoopTag() const {
    return Sample ? Sample->loopTag : std::string();
}

} // namespace zerol
