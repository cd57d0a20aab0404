// Any text through the scanner, parser and evaluator the way the survey
// server uses them: whole conditions, references read at each "#" as
// piping reads them, and bare code lists. The only exception allowed out
// is ExpressionError; nothing may crash, hang or leak.

#include "expression/expression.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace zerol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    try {
        TzrValue v = EvaluateText(text);
        (void)v.getStringValue();
        (void)v.isTrue();
    } catch (const ExpressionError&) {
    }

    try {
        auto group = ParseExpression(text);
        (void)TreeText(*group);
        (void)group->GetValueKind();
        (void)group->AsString();
    } catch (const ExpressionError&) {
    }

    // Piping reads at most 101 references of a text.
    int references = 0;
    for (std::size_t hash = text.find('#'); hash != std::string_view::npos && references++ < 101;
         hash = text.find('#', hash + 1)) {
        try {
            std::size_t pos = hash;
            auto spec = ParseSpec(text, pos, nullptr);
            if (pos <= hash || pos > text.size()) __builtin_trap();
            (void)spec->HasWildcard();
            (void)spec->GetValueKind();
            (void)TreeText(*spec);
        } catch (const ExpressionError&) {
        }
    }

    try {
        std::size_t pos = 0;
        auto set = ParseSet(text, '\0', pos);
        if (pos > text.size()) __builtin_trap();
        (void)set->AsString();
    } catch (const ExpressionError&) {
    }
    return 0;
}
