#pragma once
// Free-standing items for the rendering tests, described in one line each.

#include "base/string_list.h"
#include "model/item_factory.h"

#include <memory>
#include <string>

namespace zerol::test {

struct ItemSpec {
    int kind = 1;
    int number = 1;
    const char* name = "";
    const char* text = "";
    const char* options = ""; // name=value lines, CR LF between
    int flags = 0;
    const char* codes = nullptr;   // the item's own code frame, when given
    const char* battery = nullptr; // the item's own battery, when given
    bool designMode = true;
};

inline std::unique_ptr<TQuestion> makeItem(const ItemSpec& s) {
    auto q = CreateItem(s.kind);
    q->Qnumber = s.number;
    q->setQName(s.name);
    q->setQText(s.text);
    StringList options(s.options);
    for (int i = 0; i < options.count(); ++i)
        q->setOptions(options.name(i), options.valueFromIndex(i));
    q->Flags |= s.flags;
    if (s.codes) {
        q->CodeFrame = std::make_unique<TCodeFrame>(s.number);
        q->CodeFrame->setText(s.codes);
    }
    if (s.battery) {
        q->Battery = std::make_unique<TCodeFrame>(-s.number);
        q->Battery->setText(s.battery);
    }
    q->DesignMode = s.designMode;
    return q;
}

inline int countOf(const std::string& s, const std::string& what) {
    int n = 0;
    for (auto p = s.find(what); p != std::string::npos; p = s.find(what, p + what.size()))
        ++n;
    return n;
}

} // namespace zerol::test
