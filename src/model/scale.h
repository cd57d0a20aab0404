#pragma once
// Scale questions: a horizontal scale (kind 9) or a slider (kind 11), rating
// the battery elements on the points of the code frame.

#include "model/question.h"

namespace zerol {

class TSCale : public TQuestion {
public:
    using TQuestion::TQuestion;
    ItemClass itemClass() const override { return ItemClass::TSCale; }
    std::int32_t GetSyncB() const override;
    std::int32_t GetSyncC() const override;

    std::string getPreviewText() override;

    const PropertyTable& publishedProperties() const override;
    static const PropertyTable& propertyTable();
};

} // namespace zerol
