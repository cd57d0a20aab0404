#pragma once
// Computing items: a variable (18), a skip (21) or a quota check (31); their
// rules are the lines of the code frame.

#include "model/question.h"

namespace zerol {

class TControls : public TQuestion {
public:
    using TQuestion::TQuestion;
    ItemClass itemClass() const override { return ItemClass::TControls; }
    std::int32_t GetSyncC() const override;

    void WriteToDocument(DocumentSink& document) override;

    const PropertyTable& publishedProperties() const override;
    static const PropertyTable& propertyTable();
};

} // namespace zerol
