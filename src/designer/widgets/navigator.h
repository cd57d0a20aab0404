#pragma once
// The data navigator: a row of buttons that move through a DataSource and
// insert, delete, edit, post and cancel its records. Each button is enabled
// only when its operation makes sense in the source's present state.

#include <QWidget>
#include <initializer_list>
#include <map>

class QToolButton;

namespace zerol {

class DataSource;

class DbNavigator : public QWidget {
    Q_OBJECT
public:
    enum class Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

    explicit DbNavigator(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    void setVisibleButtons(std::initializer_list<Button> buttons);
    void setConfirmDelete(bool on) { m_confirmDelete = on; }
    QToolButton* button(Button b) const { return m_buttons.at(b); }
    // Presses a button as a click does.
    void press(Button b);

private:
    void updateButtons();

    DataSource* m_source = nullptr;
    std::map<Button, QToolButton*> m_buttons;
    bool m_confirmDelete = true;
};

} // namespace zerol
