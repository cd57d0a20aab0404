/*
 * Binds line edits, memos, check boxes and radio groups to properties of one source QObject by
 * property name. load() copies property values into the controls while a loading counter blocks
 * every write-back. User actions write values back through QObject::setProperty, and check boxes
 * and radio groups then show the property again. Text controls are stored only on demand: an
 * edit's stored value can come from editingFinished, a memo's from focus-out or storeAll.
 * RadioGroup lays its choices out in columns and reports user picks as the chosen signal.
 */
#include "editor/qedit_binding.h"

#include "base/error.h"
#include "base/format.h"
#include "widgets/prompter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <functional>

namespace zerol {

using namespace Qt::StringLiterals;

// --- RadioGroup -------------------------------------------------------------

RadioGroup::RadioGroup(const QString& title, int columns, QWidget* parent)
    : QGroupBox(title, parent), m_buttons(new QButtonGroup(this)), m_layout(new QGridLayout(this)),
      m_columns(std::max(1, columns)) {
    // Columns were clamped to at least 1 above, so the row count in setChoices never divides by
    // zero.
    m_buttons->setExclusive(true);
    m_layout->setContentsMargins(6, 4, 6, 4);
    m_layout->setHorizontalSpacing(8);
    m_layout->setVerticalSpacing(2);
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int id) { Q_EMIT chosen(id); });
}

void RadioGroup::setChoices(const std::vector<std::pair<int, QString>>& choices) {
    for (QAbstractButton* b : m_buttons->buttons()) {
        m_buttons->removeButton(b);
        // The old buttons are removed from the group before they are deleted, so the group holds
        // no dangling buttons.
        delete b;
    }
    // The platform's group fills its columns top to bottom.
    const int n = static_cast<int>(choices.size());
    // The number of rows is n/columns rounded up, and the buttons fill each column top to bottom.
    // For example, 5 choices in 2 columns give 3 rows, so choice 3 lands at row 0, column 1.
    const int rows = (n + m_columns - 1) / m_columns;
    for (int i = 0; i < n; ++i) {
        auto* b = new QRadioButton(choices[static_cast<std::size_t>(i)].second, this);
        b->setObjectName(u"rb"_s + QString::number(choices[static_cast<std::size_t>(i)].first));
        // The choice's value becomes the button's id, which is what value(), setValue() and
        // choose() look up.
        m_buttons->addButton(b, choices[static_cast<std::size_t>(i)].first);
        m_layout->addWidget(b, rows > 0 ? i % rows : 0, rows > 0 ? i / rows : 0);
    }
}

int RadioGroup::count() const {
    return static_cast<int>(m_buttons->buttons().size());
}

QString RadioGroup::caption(int i) const {
    const auto buttons = m_buttons->buttons();
    return i >= 0 && i < buttons.size() ? buttons[i]->text() : QString();
}

int RadioGroup::valueAt(int i) const {
    const auto buttons = m_buttons->buttons();
    return i >= 0 && i < buttons.size() ? m_buttons->id(buttons[i]) : -1;
}

void RadioGroup::setValue(int value) {
    // setChecked does not emit clicked, so showing a value never raises chosen and never writes
    // back.
    if (QAbstractButton* b = m_buttons->button(value)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; lift that for a moment.
    m_buttons->setExclusive(false);
    for (QAbstractButton* b : m_buttons->buttons())
        b->setChecked(false);
    m_buttons->setExclusive(true);
}

int RadioGroup::value() const {
    return m_buttons->checkedId();
}

bool RadioGroup::choose(int value) {
    QAbstractButton* b = m_buttons->button(value);
    if (!b || !b->isEnabled()) return false;
    // click() emits clicked like a user's click does, so chosen is raised and a bound property is
    // written.
    b->click();
    return true;
}

// --- PropertyBinder ---------------------------------------------------------

namespace {

// A memo writes its text back when it loses the focus.
class FocusOutFilter : public QObject {
public:
    FocusOutFilter(QObject* parent, std::function<void()> onLeave)
        : QObject(parent), m_onLeave(std::move(onLeave)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The focus-out still reaches the memo because the filter does not swallow the event. The
        // filter is the memo's child, so it is deleted with the memo.
        if (event->type() == QEvent::FocusOut) m_onLeave();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onLeave;
};

} // namespace

PropertyBinder::PropertyBinder(QObject* parent) : QObject(parent) {}

QString PropertyBinder::invalidIntegerMessage(const QString& text) {
    // For example, the text 12a gives the message "12a" is an invalid integer.
    return u"\""_s + text + u"\" is an invalid integer"_s;
}

void PropertyBinder::add(QWidget* control, Kind kind, const QString& property) {
    // Duplicates are not checked. find() returns the first binding of a control, so a later
    // binding of the same control is never found.
    m_bindings.push_back({control, kind, property});
}

void PropertyBinder::bind(QLineEdit* edit, const QString& property) {
    add(edit, Kind::Edit, property);
    // editingFinished comes on Return or on focus loss. store() then writes only a changed text.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { store(edit); });
}

void PropertyBinder::bind(QPlainTextEdit* memo, const QString& property) {
    add(memo, Kind::Memo, property);
    memo->installEventFilter(new FocusOutFilter(memo, [this, memo] { store(memo); }));
}

void PropertyBinder::bind(QCheckBox* box, const QString& property) {
    add(box, Kind::Check, property);
    connect(box, &QCheckBox::clicked, this, [this, box](bool on) {
        if (Binding* b = find(box)) {
            write(*b, on);
            // The property may refuse or adjust the value.
            show(*b);
        }
    });
}

void PropertyBinder::bind(RadioGroup* group, const QString& property) {
    add(group, Kind::Radio, property);
    connect(group, &RadioGroup::chosen, this, [this, group](int value) {
        if (Binding* b = find(group)) {
            write(*b, value);
            show(*b);
        }
    });
}

void PropertyBinder::rebind(QWidget* control, const QString& property) {
    // The new property shows only at the next load.
    if (Binding* b = find(control)) b->property = property;
}

QString PropertyBinder::propertyOf(const QWidget* control) const {
    const Binding* b = find(control);
    return b ? b->property : QString();
}

PropertyBinder::Binding* PropertyBinder::find(const QWidget* control) {
    for (Binding& b : m_bindings)
        if (b.control == control) return &b;
    return nullptr;
}

const PropertyBinder::Binding* PropertyBinder::find(const QWidget* control) const {
    for (const Binding& b : m_bindings)
        if (b.control == control) return &b;
    return nullptr;
}

void PropertyBinder::load() {
    for (Binding& b : m_bindings)
        show(b);
}

void PropertyBinder::load(QWidget* control) {
    if (Binding* b = find(control)) show(*b);
}

void PropertyBinder::show(Binding& b) {
    // A missing property name reads as an invalid QVariant, which shows as empty text, unchecked
    // or no radio choice.
    if (!b.control || !m_source) return;
    // This is a counter rather than a bool, so nested loads keep blocking writes until the
    // outermost load ends.
    ++m_loading;
    const QVariant v = m_source->property(b.property.toUtf8().constData());
    switch (b.kind) {
    case Kind::Edit:
        static_cast<QLineEdit*>(b.control.data())->setText(v.toString());
        // The start of a long text stays in view.
        static_cast<QLineEdit*>(b.control.data())->setCursorPosition(0);
        break;
    case Kind::Memo: {
        auto* memo = static_cast<QPlainTextEdit*>(b.control.data());
        const QString text = linesToEditText(v.toString());
        // The text is replaced only when it differs, because setPlainText resets the memo's cursor
        // and undo history.
        if (memo->toPlainText() != text) memo->setPlainText(text);
        break;
    }
    case Kind::Check:
        static_cast<QCheckBox*>(b.control.data())->setChecked(v.toBool());
        break;
    case Kind::Radio:
        static_cast<RadioGroup*>(b.control.data())->setValue(v.toInt());
        break;
    }
    --m_loading;
}

QString PropertyBinder::textOf(const Binding& b) const {
    if (b.kind == Kind::Edit) return static_cast<QLineEdit*>(b.control.data())->text();
    // Every non-edit kind is read as a memo, so only text kinds may be passed here.
    return editTextToLines(static_cast<QPlainTextEdit*>(b.control.data())->toPlainText());
}

bool PropertyBinder::store(QWidget* control) {
    Binding* b = find(control);
    if (!b || !b->control || !m_source || m_loading) return false;
    if (b->kind != Kind::Edit && b->kind != Kind::Memo) return false;
    // A read-only edit counts as stored without writing anything.
    if (b->kind == Kind::Edit && static_cast<QLineEdit*>(control)->isReadOnly()) return true;
    const QString text = textOf(*b);
    const QVariant now = m_source->property(b->property.toUtf8().constData());
    // Integer properties are chosen by the current value's type. The typed text must parse as a
    // whole number, and invalid text is reported and then replaced by the property's value.
    if (now.typeId() == QMetaType::Int) {
        std::int32_t n = 0;
        if (!tryStrToInt(text.toStdString(), n)) {
            showMessage(control, invalidIntegerMessage(text));
            show(*b);
            return false;
        }
        // An unchanged value does not call the setter at all.
        if (n != now.toInt()) write(*b, n);
        return true;
    }
    if (text != now.toString()) write(*b, text);
    return true;
}

void PropertyBinder::storeAll() {
    for (std::size_t i = 0; i < m_bindings.size(); ++i) {
        Binding& b = m_bindings[i];
        // Controls whose widgets are gone are skipped.
        if ((b.kind == Kind::Edit || b.kind == Kind::Memo) && b.control) store(b.control);
    }
}

bool PropertyBinder::write(Binding& b, const QVariant& value) {
    if (!m_source || m_loading) return false;
    // QObject::setProperty returns false when no declared property of that name accepts the value.
    return m_source->setProperty(b.property.toUtf8().constData(), value);
}

QString linesToEditText(const QString& modelText) {
    QString s = modelText;
    // For example, a\r\nb\rc becomes a\nb\nc, and a lone CR counts as a line break.
    s.replace(u"\r\n"_s, u"\n"_s);
    s.replace(u'\r', u'\n');
    return s;
}

QString editTextToLines(const QString& editText) {
    QString s = editText;
    // CR LF is folded first, so existing pairs do not become CR CR LF. For example, a\nb becomes
    // a\r\nb.
    s.replace(u"\r\n"_s, u"\n"_s);
    s.replace(u'\n', u"\r\n"_s);
    return s;
}

} // namespace zerol
