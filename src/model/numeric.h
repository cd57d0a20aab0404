#pragma once
// Numeric questions (integer, constant sum, rank orders, cascade, sort choices):
// one number input per battery element.

#include "model/question.h"

namespace zerol {

class TNumeric : public TQuestion {
public:
    using TQuestion::TQuestion;
    ItemClass itemClass() const override { return ItemClass::TNumeric; }
    std::int32_t GetSyncB() const override;

    std::string getPreviewText() override;
    std::string getPrintText() override;
    void WriteToDocument(DocumentSink& document) override;

    const PropertyTable& publishedProperties() const override;
    static const PropertyTable& propertyTable();
};

} // namespace zerol
