/*
 * Holds one table of kind codes with their item class, selector caption and printed caption, and
 * answers lookups against it by linear search: the class to build for a kind, the printed caption,
 * and the selector's caption list in a fixed display order. It also maps option numbers to their
 * stored key names and item classes to their names. A code without an entry falls back to
 * TQuestion or "Unknown".
 */
#include "model/kinds.h"

#include <array>

namespace zerol {

namespace {

struct KindInfo {
    int code;
    ItemClass cls;
    const char* caption;  // kind selector; nullptr when the kind is not offered
    const char* typeText; // printed texts
};

// Codes here are unique, and 10, 20, 24, 25, 29 and 35 to 50 have no entry, so findKind returns
// nullptr for them.
constexpr KindInfo kKinds[] = {
    {-1, ItemClass::TQuestion, "Undefined", "Undefined"},
    {0, ItemClass::TQuestion, "Null item", "Null"},
    {1, ItemClass::TQuestion, "Text Display", "Text Display"},
    {2, ItemClass::TChoice, "Choice", "Choice"},
    {3, ItemClass::TChoice, "Multiple Choice", "Multiple Choice"},
    {4, ItemClass::TNumeric, "Integer", "Integer"},
    {5, ItemClass::TOpenText, "Short String", "Simple Text"},
    {6, ItemClass::TNumeric, "Constant Sum", "Constant Sum"},
    {7, ItemClass::TNumeric, "Rank orders", "Set rank"},
    {8, ItemClass::TOpenText, "Long Text", "Long Text"},
    {9, ItemClass::TSCale, "Horizontal Scale", "Horizontal Scale"},
    {11, ItemClass::TSCale, "Slide Scale", "Slide"},
    {12, ItemClass::TQuestion, "Bipolar Scale", "Bipolar Null"},
    {13, ItemClass::TNumeric, "Cascade", "Cascading"},
    {14, ItemClass::TNumeric, "Sort choices", "Rank choices"},
    {15, ItemClass::TGrid, "Exclusive Grid", "Exclusive Grid"},
    {16, ItemClass::TGrid, "Horinontal Grid", "Grid"},
    {17, ItemClass::TGrid, "Vertical Grid", "Vertical Grid"},
    {18, ItemClass::TControls, "Variable", "Variable"},
    {19, ItemClass::TOpenText, "User Defined Form", "User Defined Form"},
    {21, ItemClass::TControls, "Skip / Jump", "Jump / Skip"},
    {22, ItemClass::TBlockStart, "If..Block", "If.. Block"},
    {23, ItemClass::TBlockStart, "Loop Start", "Loop.. Block"},
    {26, ItemClass::TBlockStart, "Page Start", "Page.. Block"},
    {27, ItemClass::TQuestion, nullptr, "Share Battery"},
    {28, ItemClass::TQuestion, "Section", "Section"},
    {30, ItemClass::TQuestion, "End of Block", "Block End"},
    {31, ItemClass::TControls, "Quota Check", "Quota Check"},
    {32, ItemClass::TTradeOff, nullptr, "Trade Off"},
    {33, ItemClass::TQuestion, nullptr, "AHP"},
    {34, ItemClass::TRTime, nullptr, "Reaction Time"},
    {51, ItemClass::TQuestion, "File", "File"},
    {52, ItemClass::TQuestion, "Tel", "Tel"},
    {53, ItemClass::TQuestion, "Email", "Email"},
    {54, ItemClass::TQuestion, "URL", "URL"},
    {55, ItemClass::TQuestion, "Color pick", "Color"},
    {56, ItemClass::TQuestion, "Date pick", "Date"},
};

// Scans in table order and stops at the first match; nullptr for an unlisted code.
const KindInfo* findKind(int code) {
    for (const auto& k : kKinds)
        if (k.code == code) return &k;
    return nullptr;
}

// The selector lists the kinds grouped by use, not by code.
constexpr int kSelectorOrder[] = {1,  19, 2,  3,  9,  4,  6,  11, 12, 7,  13,
                                  14, 5,  8,  51, 52, 53, 54, 55, 56, 16, 17,
                                  15, 21, 22, 23, 26, 28, 30, 18, 31, 0,  -1};

} // namespace

const std::string& OptionText(int k) {
    // The order must match TextOptions, since k is an enumerator's ordinal: opDisableInputs is 13
    // and index 13 holds "DisableInputs".
    static const std::array<std::string, 26> keys = {
        "Null",        "MinValue",    "MaxValue",      "StepValue",     "Pre_Text",
        "Post_Text",   "ConstantSum", "ColumnNumber",  "Title",         "AskIf",
        "SubType",     "SplitLabel",  "BlockEndOrder", "DisableInputs", "NoAText",
        "NoneText",    "DKText",      "OwoSText",      "OwSText",       "obText",
        "DoubleCheck", "InputType",   "InputPattern",  "InputTitle",    "InputPlaceHolder",
        "ResidualCode"};
    // A reference to it is returned for an out-of-range k, so it must outlive the call; being
    // static gives it that.
    static const std::string empty;
    if (k < 0 || k >= static_cast<int>(keys.size())) return empty;
    return keys[static_cast<std::size_t>(k)];
}

ItemClass ItemClassOf(int kind) {
    const KindInfo* k = findKind(kind);
    // A code without a table entry is built as a plain question.
    return k ? k->cls : ItemClass::TQuestion;
}

const char* itemClassName(ItemClass c) {
    switch (c) {
    case ItemClass::TQuestion:
        return "TQuestion";
    case ItemClass::TChoice:
        return "TChoice";
    case ItemClass::TNumeric:
        return "TNumeric";
    case ItemClass::TSCale:
        return "TSCale";
    case ItemClass::TOpenText:
        return "TOpenText";
    case ItemClass::TGrid:
        return "TGrid";
    case ItemClass::TBlockStart:
        return "TBlockStart";
    case ItemClass::TControls:
        return "TControls";
    case ItemClass::TTradeOff:
        return "TTradeOff";
    case ItemClass::TRTime:
        return "TRTime";
    }
    // Reached only for a value outside the enumerators.
    return "TQuestion";
}

const TDisplayList& KindCaptions() {
    // Built once on first use. Every code in kSelectorOrder needs a table entry with a non-null
    // caption, because findKind's result is dereferenced unchecked and the caption becomes a
    // std::string. Kinds 27, 32, 33 and 34 have no caption and are left out of the order; every
    // other kind is in it.
    static const TDisplayList captions = [] {
        TDisplayList list;
        for (int code : kSelectorOrder)
            list.add(code, findKind(code)->caption);
        return list;
    }();
    return captions;
}

std::string QTypeText(int kind) {
    const KindInfo* k = findKind(kind);
    // Uses the printed column, which differs from the selector caption for some kinds: kind 5
    // prints as "Simple Text" but is offered as "Short String".
    return k ? k->typeText : "Unknown";
}

} // namespace zerol
