#pragma once
// Controls bound by property name to a QObject: the head, the options panel
// and the code-frame editor never touch the item; they read and write the
// question editor frame's Q_PROPERTYs, which forward to the item.
//
// load() shows every bound property. A user's change writes the property
// back: an edit when its editing finishes, a memo when it loses the focus,
// a check box when it is clicked, a radio group when a choice is clicked.
// Loading never writes anything back.

#include <QGroupBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;

namespace zerol {

// A group of radio buttons holding value=caption choices in columns; the
// value of the checked button is the group's value.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& title, int columns, QWidget* parent = nullptr);

    // Rebuilds the buttons, in the given order, none checked.
    void setChoices(const std::vector<std::pair<int, QString>>& choices);
    int count() const;
    QString caption(int i) const;
    int valueAt(int i) const;
    // Checks the button of value; none when no choice has it.
    void setValue(int value);
    // The checked button's value; -1 when none is checked.
    int value() const;
    // Clicks the choice of value as a user does; false when there is none.
    bool choose(int value);

Q_SIGNALS:
    // A user picked a choice.
    void chosen(int value);

private:
    QButtonGroup* m_buttons;
    QGridLayout* m_layout;
    int m_columns;
};

class PropertyBinder : public QObject {
    Q_OBJECT
public:
    explicit PropertyBinder(QObject* parent = nullptr);

    // The object whose properties the controls show (not owned).
    void setSource(QObject* source) { m_source = source; }
    QObject* source() const { return m_source; }

    void bind(QLineEdit* edit, const QString& property);
    void bind(QPlainTextEdit* memo, const QString& property);
    void bind(QCheckBox* box, const QString& property);
    void bind(RadioGroup* group, const QString& property);
    // Binds an already bound control to another property (nothing is loaded).
    void rebind(QWidget* control, const QString& property);
    QString propertyOf(const QWidget* control) const;

    // Shows the property of every control, or of one.
    void load();
    void load(QWidget* control);
    // Writes a text control's text into its property when it differs from
    // the property's value; true when the control holds what was stored.
    bool store(QWidget* control);
    // store() for every text control.
    void storeAll();

    // Stored when a text the user typed is not a whole number for an
    // integer property: the message names the text; the control shows the
    // property again.
    static QString invalidIntegerMessage(const QString& text);

private:
    enum class Kind { Edit, Memo, Check, Radio };
    struct Binding {
        QPointer<QWidget> control;
        Kind kind;
        QString property;
    };
    Binding* find(const QWidget* control);
    const Binding* find(const QWidget* control) const;
    void add(QWidget* control, Kind kind, const QString& property);
    void show(Binding& b);
    bool write(Binding& b, const QVariant& value);
    QString textOf(const Binding& b) const;

    QObject* m_source = nullptr;
    std::vector<Binding> m_bindings;
    int m_loading = 0;
};

// Converts between the model's CR LF texts of lines and the LF texts of Qt's
// text controls.
QString linesToEditText(const QString& modelText);
QString editTextToLines(const QString& editText);

} // namespace zerol
