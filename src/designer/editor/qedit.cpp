#include "editor/qedit.h"

namespace zerol {

using namespace Qt::StringLiterals;

TfrQEdit::TfrQEdit(QWidget* parent) : TzrFrame(parent) {
    setObjectName(u"frQEdit"_s);
}

void TfrQEdit::setCQ(TQuestion* item) {
    TzrFrame::setCQ(item);
    load();
}

bool TfrQEdit::commit() {
    return true;
}

void TfrQEdit::clear() {
    setCQ(nullptr);
}

} // namespace zerol
