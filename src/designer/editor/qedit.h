#pragma once
// The question editor frame on the "Question define" page. The main form
// hands it the questionnaire and the current item and asks it to commit the
// item before the selection moves, before a save and before a close.

#include "editor/zr_frame.h"

namespace zerol {

class TfrQEdit : public TzrFrame {
    Q_OBJECT
public:
    explicit TfrQEdit(QWidget* parent = nullptr);

    void setCQ(TQuestion* item) override;
    bool commit() override;
    // Sets the current item to none.
    void clear();
};

} // namespace zerol
