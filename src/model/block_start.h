#pragma once
// The start of a block of items: an if-block (22), a loop (23) or a page
// (26); its block end is a plain item of kind 30.

#include "model/question.h"

namespace zerol {

class TBlockStart : public TQuestion {
public:
    using TQuestion::TQuestion;
    ItemClass itemClass() const override { return ItemClass::TBlockStart; }
    std::int32_t GetSyncB() const override;
    // A page start also records in SubType whether its items share its
    // battery (27) or not (26).
    void LoadRow(MemTable& row, const CodeOptionIndex* codeOptions, TCodeFrames* frames) override;

    std::string getPrintText() override;
    void WriteToDocument(DocumentSink& document) override;

    const PropertyTable& publishedProperties() const override;
    static const PropertyTable& propertyTable();
};

} // namespace zerol
