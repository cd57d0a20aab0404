/*
 * Gives the frame base class its default behaviour: setters store the item, questionnaire and
 * server, item writes are dropped when no item is set, commit reports success, and load does
 * nothing.
 */
#include "editor/zr_frame.h"

#include "access/server_interface.h"
#include "model/question.h"

namespace zerol {

TzrFrame::TzrFrame(QWidget* parent) : QFrame(parent) {}

void TzrFrame::setOptionBit(int bit, bool value) {
    if (m_cq) m_cq->setFlag(bit, value);
}

void TzrFrame::setCQ(TQuestion* item) {
    if (item != m_cq) m_cq = item;
}

void TzrFrame::setQType(int kind) {
    if (m_cq) m_cq->setQType(kind);
}

void TzrFrame::setQnnr(TQuestionnaire* qnnr) {
    if (qnnr != m_qnnr) m_qnnr = qnnr;
}

void TzrFrame::setServer(std::shared_ptr<IZREdit> server) {
    if (server != m_server) m_server = std::move(server);
}

bool TzrFrame::commit() {
    return true;
}

void TzrFrame::load() {}

int TzrFrame::QType() const {
    return m_cq ? m_cq->QType() : -1;
}

} // namespace zerol
