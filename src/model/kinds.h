#pragma once
// Item kinds, flag bits and option numbers shared by every item class, and
// the caption tables that name the kinds.

#include "model/display_list.h"

#include <cstdint>
#include <string>

namespace zerol {

// Kind codes of the "Kind" column. 3, 6, 15 and 17 are entry codes only: an
// item stores another code for them (see TQuestion::setQType).
namespace kind {
inline constexpr int Undefined = -1;
inline constexpr int NullItem = 0;
inline constexpr int TextDisplay = 1;
inline constexpr int Choice = 2;
inline constexpr int MultipleChoice = 3;
inline constexpr int Integer = 4;
inline constexpr int ShortString = 5;
inline constexpr int ConstantSum = 6;
inline constexpr int RankOrders = 7;
inline constexpr int LongText = 8;
inline constexpr int HorizontalScale = 9;
inline constexpr int SlideScale = 11;
inline constexpr int BipolarScale = 12;
inline constexpr int Cascade = 13;
inline constexpr int SortChoices = 14;
inline constexpr int ExclusiveGrid = 15;
inline constexpr int HorizontalGrid = 16;
inline constexpr int VerticalGrid = 17;
inline constexpr int Variable = 18;
inline constexpr int UserDefinedForm = 19;
inline constexpr int Skip = 21;
inline constexpr int IfBlock = 22;
inline constexpr int LoopStart = 23;
inline constexpr int PageStart = 26;
inline constexpr int ShareBattery = 27;
inline constexpr int Section = 28;
inline constexpr int BlockEnd = 30;
inline constexpr int QuotaCheck = 31;
inline constexpr int TradeOff = 32;
inline constexpr int Ahp = 33;
inline constexpr int ReactionTime = 34;
inline constexpr int File = 51;
inline constexpr int Tel = 52;
inline constexpr int Email = 53;
inline constexpr int Url = 54;
inline constexpr int ColorPick = 55;
inline constexpr int DatePick = 56;

// Kinds that open a block (22 If, 23 Loop, 26 Page).
inline bool isBlockStart(int k) {
    return k == IfBlock || k == LoopStart || k == PageStart;
}
} // namespace kind

// Bits of an item's Flags.
namespace flag {
inline constexpr std::int32_t OwS = 1;
inline constexpr std::int32_t OwoS = 2;
inline constexpr std::int32_t None = 4;
inline constexpr std::int32_t DK = 8;
inline constexpr std::int32_t RandC = 16;
inline constexpr std::int32_t RandB = 32;
inline constexpr std::int32_t BOwS = 64;
inline constexpr std::int32_t MultiSelect = 128;
inline constexpr std::int32_t BOwoS = 256;
inline constexpr std::int32_t DisplayQName = 512;
inline constexpr std::int32_t DisplayQTitle = 1024;
inline constexpr std::int32_t Required = 4096;
inline constexpr std::int32_t AssignSetOnly = 16384;
inline constexpr std::int32_t SortC = 65536;
inline constexpr std::int32_t SortB = 131072;
inline constexpr std::int32_t BipolarScale = 1048576;
inline constexpr std::int32_t ShowScaleValue = 2097152;
inline constexpr std::int32_t ShowSum = 4194304;
inline constexpr std::int32_t ShareBattery = 8388608;
inline constexpr std::int32_t DoubleCheck = 16777216;
} // namespace flag

// The item options, numbered as the stored option keys are.
enum TextOptions : int {
    opNull,
    opMinValue,
    opMaxValue,
    opStepValue,
    opPreText,
    opPostText,
    opConstantSum,
    opColumnNumber,
    opTitle,
    opAskIf,
    opSubType,
    opSplitLabel,
    opBlockEndOrder,
    opDisableInputs,
    opNoAText,
    opNoneText,
    opDKText,
    opOwoSText,
    opOwSText,
    opobText,
    opDoubleCheck,
    opInputType,
    opInputPattern,
    opInputTitle,
    opInputPlaceHolder,
    opResidualCode,
};

// The key under which option k is stored ("MinValue", "Pre_Text", ...);
// empty for a number outside the enumeration.
const std::string& OptionText(int k);

// The classes an item of a kind is built as.
enum class ItemClass {
    TQuestion,
    TChoice,
    TNumeric,
    TSCale,
    TOpenText,
    TGrid,
    TBlockStart,
    TControls,
    TTradeOff,
    TRTime,
};

ItemClass ItemClassOf(int kind);
// "TQuestion", "TChoice", ...
const char* itemClassName(ItemClass c);

// The kind selector's captions, in the selector's order.
const TDisplayList& KindCaptions();
// The caption of a kind in printed texts; "Unknown" for a code without one.
std::string QTypeText(int kind);

} // namespace zerol
