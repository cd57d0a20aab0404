#pragma once
// Grid questions: battery elements against codes, one answer group per
// element. Stored as kind 16 with the grid sort (15, 16, 17) in SubType.

#include "model/question.h"

namespace zerol {

class TGrid : public TQuestion {
public:
    // A new grid is a horizontal grid (kind 16, SubType 16).
    explicit TGrid(std::string projectId = {}, std::int32_t runNo = 0);
    ItemClass itemClass() const override { return ItemClass::TGrid; }
    std::int32_t GetSyncB() const override;
    std::int32_t GetSyncC() const override;

    std::string getPreviewText() override;
    std::string getPrintText() override;
    void WriteToDocument(DocumentSink& document) override;

    const PropertyTable& publishedProperties() const override;
    static const PropertyTable& propertyTable();
};

} // namespace zerol
