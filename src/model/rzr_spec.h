#pragma once
// The parsed form of an answer reference such as "#12@3$2$1": item number,
// battery element, loop iterations, argument list.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zerol {

struct RzrSpec {
    // Stands for the wildcard "?" in an element or an iteration.
    static constexpr std::int32_t Wildcard = 2147483645;

    std::int32_t QNo = 0;
    std::int32_t Element = 0;
    std::int32_t Tilde = 0;
    bool HasWildcard = false;
    // 0 for the element, k for the k-th "$" part, -1 when there is none.
    int WildcardPos = -1;
    std::string Args;
    std::vector<std::int32_t> Subs;
    std::string Caret;

    static RzrSpec parse(std::string_view text);

    // "#12", "#12@3", "#12@?".
    std::string QnE() const;
    // QnE followed by the iterations: "#12@3$2$1", "$?" for a wildcard.
    std::string QnEnS() const;
};

} // namespace zerol
