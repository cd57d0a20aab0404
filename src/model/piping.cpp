/*
 * Resolves answer references in texts and decides which codes and battery elements a page shows.
 * ReplaceZRSpecs replaces one reference per pass with the store's codes, or its answer text when
 * braced, and conditions and option expressions are evaluated on the result. validCodeFilter
 * combines a frame, its valid-code list and earlier answers into a shown list; shownCodes and
 * shownElements apply it to the code frame and the battery. All store access goes through one
 * global pointer, and without a store each access returns a fixed value.
 */
#include "model/piping.h"

#include "base/format.h"
#include "base/mem_table.h"
#include "base/utf8.h"
#include "expression/evaluate.h"
#include "expression/expression_error.h"
#include "expression/parser.h"
#include "model/question.h"

#include <algorithm>
#include <unordered_set>

namespace zerol {

namespace {

// Not owned here: an attached store must stay alive while attached, and setting nullptr detaches
// it.
IDataCollection* g_store = nullptr;

// At most this many passes replace references in one text; references after
// the last pass stay in the text.
constexpr int kMaxReplacements = 101;

// Open-answer codes lie in this span.
constexpr std::int32_t kFirstOpenCode = 100001;
constexpr std::int32_t kLastOpenCode = 2147473646;
// A page block also shows answered codes up to this one.
constexpr std::int32_t kLastPageCode = 100000;
// A valid-code line may name a range of billions of codes; no page shows
// more extra codes than this.
constexpr std::int64_t kMaxExtraCodes = 10000;

bool isOpenCode(std::int64_t c) {
    return c >= kFirstOpenCode && c <= kLastOpenCode;
}

void replaceFirst(std::string& text, const std::string& what, const std::string& with) {
    std::size_t p = text.find(what);
    if (p != std::string::npos) text.replace(p, what.size(), with);
}

void addLine(TCodeList& out, const TCodeFrame& frame, int i) {
    const LineObject* object = frame.object(i);
    out.add(frame[i], object ? object->clone() : nullptr);
}

// A line of a valid-code list read as a bare code list ("1,3..5,7",
// "[1,2]", a condition giving a list): the integers it names.
TzrValue codeListValue(std::string_view line) {
    std::size_t pos = 0;
    std::unique_ptr<TZRSet> set = ParseSet(line, '\0', pos);
    return set->GetValue();
}

} // namespace

IDataCollection* dataCollection() {
    return g_store;
}

void setDataCollection(IDataCollection* store) {
    g_store = store;
}

std::unique_ptr<TZRSpec> findReference(std::string_view text, bool& braced, TSample* sample) {
    std::size_t p = text.find('#');
    braced = false;
    if (p == std::string_view::npos) return nullptr;
    braced = p >= 1 && text[p - 1] == '{';
    return ParseSpec(text, p, sample);
}

std::int32_t optionExpressionValue(TSample* sample, const std::string& text) {
    try {
        TzrValue v = EvaluateText(TQuestion::ReplaceZRSpecs(sample, text));
        return v.Kind == TokenTypes::IntValue ? v.intValue() : 0;
    } catch (const ExpressionError&) {
        return 0;
    }
}

// Without a store a coded answer reads as "9999" and a braced one as the reference's own text.
std::string TQuestion::RCodesOf(TSample* sample, TZRSpec& spec) {
    return g_store ? g_store->answer(sample, spec, false) : "9999";
}

std::string TQuestion::RTextOf(TSample* sample, TZRSpec& spec) {
    return g_store ? g_store->answer(sample, spec, true) : spec.Text();
}

std::string TQuestion::OpenText(std::int32_t code) const {
    return g_store ? g_store->openText(project_id, code) : "Code " + intToStr(code);
}

// Without a store, a text "{#12}" whose reference text is "#12" first becomes "#12"; the next pass
// finds that reference unbraced and turns it into "9999".
std::string TQuestion::ReplaceZRSpecs(TSample* sample, std::string_view s) {
    std::string text = trimControl(s);
    for (int pass = 0; pass < kMaxReplacements; ++pass) {
        bool braced;
        std::unique_ptr<TZRSpec> spec = findReference(text, braced, sample);
        if (!spec) break;
        const std::string r = spec->Text();
        std::string before = text;
        if (braced)
            replaceFirst(text, "{" + r + "}", RTextOf(sample, *spec));
        else
            replaceFirst(text, r, RCodesOf(sample, *spec));
        // The same reference would be found again and left again.
        if (text == before) break;
    }
    return text;
}

bool TQuestion::conditionTest(std::string_view text) const {
    // Any result other than a boolean counts as false; unlike optionExpressionValue, expression
    // errors are not caught and reach the caller.
    TzrValue v = EvaluateText(ReplaceZRSpecs(Sample, text));
    return v.Kind == TokenTypes::BOOL && v.boolValue();
}

bool TQuestion::askIfTest() const {
    std::string askIf = getOptions(OptionText(opAskIf));
    return askIf.empty() || conditionTest(askIf);
}

void TQuestion::validCodeFilter(const TCodeFrame* frame, StringList& validList, TzrList& extraCodes,
                                TCodeList& out) {
    // lines is 0 for a null frame, so every later access to *frame sits in a loop that then never
    // runs.
    const int lines = frame ? frame->count() : 0;
    bool everything = DesignMode || validList.empty();
    // A list starting with "==" names a reference whose answered codes become the filter; for
    // "==#5" the text "#5" goes to answeredCodes.
    if (!everything && validList.text().starts_with("==")) {
        // The codes the referenced item was given, shown in frame order;
        // without a store no answer is known and the whole frame shows.
        if (!g_store) {
            everything = true;
        } else {
            TzrList answered =
                g_store->answeredCodes(Sample, std::string_view(validList.text()).substr(2));
            for (int i = 0; i < lines; ++i)
                if (answered.contains(frame->codeAtDef(i))) addLine(out, *frame, i);
            // Clears RandB when filtering the battery and RandC otherwise, so the shown lines keep
            // frame order; the return then skips the extra-code step.
            setFlag(&validList == &ValidB ? flag::RandB : flag::RandC, false);
            return;
        }
    }

    if (everything) {
        for (int i = 0; i < lines; ++i)
            addLine(out, *frame, i);
    } else {
        std::string s = validList.text();
        // "#*" expands to all the frame's line names joined by commas before references are piped.
        if (s.find("#*") != std::string::npos) {
            std::string all;
            for (int i = 0; i < lines; ++i)
                all += (i ? "," : "") + frame->name(i);
            s = replaceAll(s, "#*", all);
        }
        validList.setText(ReplaceZRSpecs(Sample, s));
        for (int i = 0; i < validList.count(); ++i)
            extraCodes.addValue(codeListValue(validList[i]));
        for (int i = 0; i < lines; ++i) {
            std::int32_t code = frame->codeAtDef(i);
            if (code == 0 || extraCodes.contains(code)) addLine(out, *frame, i);
        }
    }

    // Codes the store answered beyond the frame's own: open answers always,
    // and on a page block any code the list lacks.
    std::unordered_set<std::int32_t> present;
    for (int i = 0; i < out.count(); ++i)
        present.insert(out.codeAtDef(i));
    std::int64_t budget = kMaxExtraCodes;
    auto addCodes = [&](std::int64_t low, std::int64_t high, bool onlyMissing) {
        for (std::int64_t c = low; c <= high && budget > 0; ++c) {
            auto code = static_cast<std::int32_t>(c);
            // insert both tests and records the code, so a missing code reached by two runs is
            // added once.
            if (onlyMissing && !present.insert(code).second) continue;
            out.addCode(code, OpenText(code));
            --budget;
        }
    };
    // Example: on a page block a run 98..100002 first adds those of 98..100000 not already shown,
    // then open codes 100001 and 100002; other items get only the open codes. One budget of 10000
    // covers all runs together.
    for (const TzrList::Run& run : extraCodes.runs()) {
        if (m_QType == kind::PageStart)
            addCodes(run.low, std::min<std::int64_t>(run.high, kLastPageCode), true);
        addCodes(std::max<std::int64_t>(run.low, kFirstOpenCode),
                 std::min<std::int64_t>(run.high, kLastOpenCode), false);
    }
}

namespace {

// With anyValue every row's code is taken, otherwise only codes in the open-answer span; a missing
// or inactive table adds nothing.
void collectAnswered(MemTable* rows, const char* field, bool anyValue, TzrList& extra) {
    if (!rows || !rows->active()) return;
    for (rows->first(); !rows->eof(); rows->next()) {
        std::int32_t code = rows->field(field).asInteger();
        if (anyValue || isOpenCode(code)) extra.add(code);
    }
}

std::unique_ptr<TCodeList>& emptied(std::unique_ptr<TCodeList>& list) {
    if (list)
        list->clear();
    else
        list = std::make_unique<TCodeList>();
    return list;
}

} // namespace

bool TQuestion::shownCodes() {
    TzrList extra;
    // With OwS set outside design mode, open-answer codes from the answer rows join the extra
    // codes and are added after the frame's lines.
    if (!DesignMode && getFlag(flag::OwS)) collectAnswered(AnswerRows, "RCode", false, extra);
    TCodeFrame* frame = codeFrameInUse();
    validCodeFilter(frame, ValidC, extra, *emptied(ShownCodes));
    // True when the item has lines to show or nothing to filter: no frame, an empty frame, or
    // either other-answer flag set.
    return !frame || frame->empty() || !ShownCodes->empty() || getFlag(flag::OwoS) ||
           getFlag(flag::OwS);
}

bool TQuestion::shownElements() {
    TzrList extra;
    if (!DesignMode && getFlag(flag::BOwS)) {
        bool page = m_QType == kind::PageStart;
        // On a page block every rcode value counts, so any earlier answered code can be added;
        // other items take only open codes from the Ele column.
        collectAnswered(AnswerRows, page ? "rcode" : "Ele", page, extra);
    }
    TCodeFrame* frame = batteryInUse();
    validCodeFilter(frame, ValidB, extra, *emptied(ShownElements));
    // Appended last, after the frame's and the answered lines.
    if (getFlag(flag::BOwoS)) ShownElements->addCode(99003, "Others");
    return !frame || frame->empty() || !ShownElements->empty() || getFlag(flag::BOwoS) ||
           getFlag(flag::BOwS);
}

} // namespace zerol
