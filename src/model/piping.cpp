#include "model/piping.h"

namespace zerol {

std::int32_t optionExpressionValue(TSample*, const std::string&) {
    return 0;
}

} // namespace zerol
