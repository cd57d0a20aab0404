#pragma once
// The base of every editor frame: the current item, the open questionnaire
// and the server interface, with the set / commit / load operations the
// frames override. The frame owns none of the three.

#include <QFrame>
#include <memory>

namespace zerol {

class IZREdit;
class TQuestion;
class TQuestionnaire;

class TzrFrame : public QFrame {
    Q_OBJECT
public:
    explicit TzrFrame(QWidget* parent = nullptr);

    // Sets or clears a flag bit of the current item; nothing without one.
    virtual void setOptionBit(int bit, bool value);
    // Stores the item when it differs; frames override this to reload.
    virtual void setCQ(TQuestion* item);
    // Assigns the kind through the item's kind setter; nothing without one.
    virtual void setQType(int kind);
    virtual void setQnnr(TQuestionnaire* qnnr);
    virtual void setServer(std::shared_ptr<IZREdit> server);
    // Writes the controls back into the current item; true when written
    // (or when this frame has nothing to write).
    virtual bool commit();
    // Fills the controls from the current item.
    virtual void load();

    TQuestion* CQ() const { return m_cq; }
    TQuestionnaire* Qnnr() const { return m_qnnr; }
    const std::shared_ptr<IZREdit>& server() const { return m_server; }
    // The kind of the current item; -1 without one.
    int QType() const;

private:
    TQuestion* m_cq = nullptr;
    TQuestionnaire* m_qnnr = nullptr;
    std::shared_ptr<IZREdit> m_server;
};

} // namespace zerol
