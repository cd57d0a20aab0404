#pragma once
// Open text questions: short strings per battery element (kind 5), a long
// text (kind 8), a user-defined form (kind 19, which has no code frame).

#include "model/question.h"

namespace zerol {

class TOpenText : public TQuestion {
public:
    using TQuestion::TQuestion;
    ItemClass itemClass() const override { return ItemClass::TOpenText; }
    std::int32_t GetSyncB() const override;
    std::int32_t GetSyncC() const override;

    std::string getPreviewText() override;
    std::string getPrintText() override;
    void WriteToDocument(DocumentSink& document) override;

    const PropertyTable& publishedProperties() const override;
    static const PropertyTable& propertyTable();
};

} // namespace zerol
