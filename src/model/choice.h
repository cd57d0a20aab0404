#pragma once
// A choice question: one answer (kind 2) or several (stored kind 2 with MultiSelect).

#include "model/question.h"

namespace zerol {

class TChoice : public TQuestion {
public:
    using TQuestion::TQuestion;
    ItemClass itemClass() const override { return ItemClass::TChoice; }
    std::int32_t GetSyncC() const override;

    std::string getPreviewText() override;
    std::string getPrintText() override;
    void WriteToDocument(DocumentSink& document) override;

    const PropertyTable& publishedProperties() const override;
    static const PropertyTable& propertyTable();
};

} // namespace zerol
