#pragma once
// The reaction-time item (kind 34): a keyboard reaction test page.

#include "model/question.h"

namespace zerol {

class TRTime : public TQuestion {
public:
    using TQuestion::TQuestion;
    ItemClass itemClass() const override { return ItemClass::TRTime; }

    std::string getWebText() override;
    std::string getPreviewText() override;
    std::string getPrintText() override;

    const PropertyTable& publishedProperties() const override;
    static const PropertyTable& propertyTable();
};

} // namespace zerol
