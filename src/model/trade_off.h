#pragma once
// The trade-off item (kind 32): products shown side by side.

#include "model/question.h"

namespace zerol {

class TTradeOff : public TQuestion {
public:
    explicit TTradeOff(std::string projectId = {}, std::int32_t runNo = 0);
    ItemClass itemClass() const override { return ItemClass::TTradeOff; }

    std::string getWebText() override;
    std::string getPreviewText() override;
    std::string getPrintText() override;

    const PropertyTable& publishedProperties() const override;
    static const PropertyTable& propertyTable();
};

} // namespace zerol
