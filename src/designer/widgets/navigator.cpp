/*
 * Builds a row of tool buttons from the Looks table, keeps each Button's QToolButton in m_buttons
 * and routes clicks through press to the matching DataSource call. updateButtons recomputes every
 * button's enabled state from the source's active, editing, read-only, current row and row count
 * values, and reruns on each of the source's three signals. Because press checks the button's
 * enabled state, pressing from code obeys the same rules as a click.
 */
#include "widgets/navigator.h"

#include "base/mem_table.h"
#include "widgets/data_source.h"
#include "widgets/prompter.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace zerol {

using namespace Qt::StringLiterals;

namespace {

// One entry per button: its enum value, object name, the single character shown as its text, and
// its tooltip.
struct ButtonLook {
    DbNavigator::Button button;
    const char* name;
    char16_t glyph;
    const char* hint;
};

// The order here is the left-to-right order of the buttons; it covers every Button value, so
// m_buttons.at() finds each one.
constexpr ButtonLook Looks[] = {
    {DbNavigator::Button::First, "nbFirst", 0x23ee, "First"},
    {DbNavigator::Button::Prior, "nbPrior", 0x25c0, "Prior"},
    {DbNavigator::Button::Next, "nbNext", 0x25b6, "Next"},
    {DbNavigator::Button::Last, "nbLast", 0x23ed, "Last"},
    {DbNavigator::Button::Insert, "nbInsert", u'+', "Insert"},
    {DbNavigator::Button::Delete, "nbDelete", 0x2212, "Delete"},
    {DbNavigator::Button::Edit, "nbEdit", 0x270e, "Edit"},
    {DbNavigator::Button::Post, "nbPost", 0x2714, "Post"},
    {DbNavigator::Button::Cancel, "nbCancel", 0x2716, "Cancel"},
    {DbNavigator::Button::Refresh, "nbRefresh", 0x21bb, "Refresh"},
};

} // namespace

DbNavigator::DbNavigator(QWidget* parent) : QWidget(parent) {
    setObjectName(u"DBNavigator1"_s);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    QFont glyphs = font();
    // Glyphs are drawn 1.2 times the widget's font size, e.g. 10 pt becomes 12 pt.
    glyphs.setPointSizeF(glyphs.pointSizeF() * 1.2);
    for (const ButtonLook& look : Looks) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(look.name));
        b->setText(QString(QChar(look.glyph)));
        b->setToolTip(QString::fromLatin1(look.hint));
        b->setFont(glyphs);
        b->setMinimumSize(30, 26);
        layout->addWidget(b);
        m_buttons[look.button] = b;
        // The value is copied so the lambda does not refer to the loop variable.
        const Button which = look.button;
        connect(b, &QToolButton::clicked, this, [this, which] { press(which); });
    }
    // The stretch keeps the buttons packed to the left.
    layout->addStretch();
    // Without a source every button starts disabled.
    updateButtons();
}

void DbNavigator::setDataSource(DataSource* source) {
    m_source = source;
    // All three signals rerun the same recalculation, so state changes, cursor moves and refills
    // all update the buttons.
    connect(source, &DataSource::stateChanged, this, &DbNavigator::updateButtons);
    connect(source, &DataSource::currentChanged, this, &DbNavigator::updateButtons);
    connect(source, &DataSource::tableReset, this, &DbNavigator::updateButtons);
    updateButtons();
}

void DbNavigator::setVisibleButtons(std::initializer_list<Button> buttons) {
    // Hides every button, then shows only those listed; a button listed twice is simply shown.
    for (auto& [b, w] : m_buttons)
        w->setVisible(false);
    for (Button b : buttons)
        m_buttons.at(b)->setVisible(true);
}

void DbNavigator::press(Button b) {
    // A disabled button does nothing, so press cannot get round the rules in updateButtons.
    if (!m_source || !m_buttons.at(b)->isEnabled()) return;
    switch (b) {
    case Button::First:
        m_source->first();
        break;
    case Button::Prior:
        m_source->prior();
        break;
    case Button::Next:
        m_source->next();
        break;
    case Button::Last:
        m_source->last();
        break;
    case Button::Insert:
        m_source->insert();
        break;
    case Button::Delete:
        // Cancelling or closing the confirmation keeps the record.
        if (m_confirmDelete && prompter().confirm(this, QString(), u"Delete record?"_s,
                                                  Buttons::YesCancel) != Answer::Yes)
            break;
        // The results of the source calls are not used; DataSource reports failures as messages
        // and its signals update the buttons.
        m_source->remove();
        break;
    case Button::Edit:
        m_source->edit();
        break;
    case Button::Post:
        m_source->post();
        break;
    case Button::Cancel:
        m_source->cancel();
        break;
    case Button::Refresh:
        m_source->refresh();
        break;
    }
}

void DbNavigator::updateButtons() {
    const bool active = m_source && m_source->active();
    const bool editing = active && m_source->editing();
    const bool writable = active && !m_source->readOnly();
    const int row = active ? m_source->currentRow() : -1;
    const int rows = active ? m_source->rowCount() : 0;
    const bool browsing = active && !editing;
    // First and Prior need a row before the current one: on row 0 of 5 they are off, and on row 4
    // of 5 Next and Last are off because 4 < 4 fails.
    m_buttons[Button::First]->setEnabled(browsing && row > 0);
    m_buttons[Button::Prior]->setEnabled(browsing && row > 0);
    m_buttons[Button::Next]->setEnabled(browsing && row >= 0 && row < rows - 1);
    m_buttons[Button::Last]->setEnabled(browsing && row >= 0 && row < rows - 1);
    // Insert stays enabled while editing, since DataSource::insert posts the pending edit first.
    m_buttons[Button::Insert]->setEnabled(writable);
    m_buttons[Button::Delete]->setEnabled(writable && rows > 0 && row >= 0);
    m_buttons[Button::Edit]->setEnabled(writable && browsing && rows > 0);
    m_buttons[Button::Post]->setEnabled(writable && editing);
    m_buttons[Button::Cancel]->setEnabled(writable && editing);
    // Refresh is offered only in browse state.
    m_buttons[Button::Refresh]->setEnabled(browsing);
}

} // namespace zerol
