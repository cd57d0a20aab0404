/*
 * Implements DocumentSink by adding one string to calls for each call, in call order. A test can
 * then check everything a renderer emitted with a single vector comparison. Tables are recorded as
 * rows x columns followed by name=text pairs in the order the cells are iterated.
 */
#pragma once
// A document sink that writes down every call, one short text per call.

#include "model/document_sink.h"

#include <string>
#include <vector>

namespace zerol::test {

class RecordingSink : public DocumentSink {
public:
    std::vector<std::string> calls;

    void setParagraphStyle(std::string_view style) override {
        calls.push_back("style:" + std::string(style));
    }
    void insertText(std::string_view text) override {
        calls.push_back("text:" + std::string(text));
    }
    void insertParagraphBreak() override { calls.push_back("para"); }
    void insertLineBreak() override { calls.push_back("line"); }
    void insertTable(const DocumentTable& t) override {
        std::string s = "table:" + std::to_string(t.rows) + "x" + std::to_string(t.columns);
        for (const auto& [name, text] : t.cells)
            s += " " + name + "=" + text;
        calls.push_back(s);
    }
};

} // namespace zerol::test
