/*
 * Data-aware editors: a line edit, a memo, a check box and a date edit, each showing one field of
 * the data source's current row and writing user changes back. A FieldLink holds the source and
 * the field name, and reruns the widget's load function whenever the source's row, table or state
 * changes. While the load runs the link reports loading, and each widget's change handler checks
 * this, so a value shown from the table is not written back to it.
 */
#include "widgets/data_edits.h"

#include "base/mem_table.h"
#include "widgets/data_source.h"

#include <QCalendarWidget>

namespace zerol {

using namespace Qt::StringLiterals;

namespace {

// The platform counts dates in days from 30 December 1899.
const QDate DayZero(1899, 12, 30);
// The smallest date of a date edit stands for an empty field.
const QDate Blank(1753, 1, 1);

} // namespace

FieldLink::FieldLink(QWidget* edit, std::function<void()> load)
    : m_edit(edit), m_load(std::move(load)) {}

void FieldLink::bind(DataSource* source, const QString& field) {
    m_source = source;
    m_field = field;
    connect(source, &DataSource::currentChanged, this, &FieldLink::reload);
    connect(source, &DataSource::tableReset, this, &FieldLink::reload);
    connect(source, &DataSource::stateChanged, this, &FieldLink::reload);
    // Loads at once, so a bound widget shows the current row without waiting for a signal.
    reload();
}

bool FieldLink::canShow() const {
    // A row is shown when the source is active and either has a current row or is inserting one.
    return m_source && m_source->active() && (m_source->currentRow() >= 0 || m_source->inserting());
}

void FieldLink::reload() {
    m_loading = true;
    m_load();
    m_loading = false;
}

DbEdit::DbEdit(QWidget* parent)
    : QLineEdit(parent), m_link(this, [this] {
          setReadOnly(!m_link.source() || m_link.source()->readOnly());
          const QString v =
              m_link.canShow() ? m_link.source()->fieldText(m_link.field()) : QString();
          // The text is set only when it differs, so a reload with an unchanged value leaves the
          // edit untouched.
          if (v != text()) setText(v);
      }) {
    // textEdited fires only for user typing, not for setText.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!m_link.loading() && m_link.source()) m_link.source()->setFieldText(m_link.field(), t);
    });
}

DbMemo::DbMemo(QWidget* parent)
    : QPlainTextEdit(parent), m_link(this, [this] {
          setReadOnly(!m_link.source() || m_link.source()->readOnly());
          const QString v =
              m_link.canShow() ? m_link.source()->fieldText(m_link.field()) : QString();
          if (v != toPlainText()) setPlainText(v);
      }) {
    // textChanged also fires for setPlainText, so the loading check is what keeps a load from
    // writing back.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_link.loading() && m_link.source())
            m_link.source()->setFieldText(m_link.field(), toPlainText());
    });
}

DbCheckBox::DbCheckBox(QWidget* parent)
    : QCheckBox(parent), m_link(this, [this] {
          setEnabled(m_link.canShow() && !m_link.source()->readOnly());
          const QString v =
              m_link.canShow() ? m_link.source()->fieldText(m_link.field()) : QString();
          // Checked when the field's text equals valueChecked in any case; an empty or any other
          // text unchecks the box.
          setChecked(v.compare(valueChecked, Qt::CaseInsensitive) == 0);
      }) {
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_link.loading() && m_link.source())
            m_link.source()->setFieldText(m_link.field(), on ? valueChecked : valueUnchecked);
    });
}

DbDateEdit::DbDateEdit(QWidget* parent)
    : QDateEdit(parent), m_link(this, [this] {
          setReadOnly(!m_link.source() || m_link.source()->readOnly());
          QDate d;
          if (m_link.canShow()) {
              MemTable& t = *m_link.source()->table();
              const Field f = t.field(m_link.field().toStdString());
              if (!f.isNull()) {
                  if (isFloatType(f.type()) || isIntegerType(f.type())) {
                      // Numeric fields hold days from day zero, whole days only: 2.9 gives day
                      // zero plus two days.
                      d = DayZero.addDays(static_cast<qint64>(f.asFloat()));
                  } else {
                      // Text fields are read as a yyyy-MM-dd date from their first ten characters;
                      // an unreadable text gives no date, which shows blank.
                      d = QDate::fromString(QString::fromStdString(f.asString()).left(10),
                                            Qt::ISODate);
                  }
              }
          }
          setValue(d);
      }) {
    // The minimum date, paired with a single space as the special value text, is what makes a
    // blank date display empty.
    setMinimumDate(Blank);
    setSpecialValueText(u" "_s);
    setCalendarPopup(true);
    setDisplayFormat(u"yyyy-MM-dd"_s);
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate&) {
        if (m_link.loading() || !m_link.source()) return;
        const QDate d = value();
        const std::string name = m_link.field().toStdString();
        m_link.source()->setField([&](MemTable& t) {
            Field f = t.field(name);
            // A blank edit nulls the field; numeric fields store whole days from day zero, and
            // text fields store yyyy-MM-dd.
            if (!d.isValid()) {
                f.setNull();
            } else if (isFloatType(f.type()) || isIntegerType(f.type())) {
                f.setAsFloat(static_cast<double>(DayZero.daysTo(d)));
            } else {
                f.setAsString(d.toString(Qt::ISODate).toStdString());
            }
        });
    });
}

QDate DbDateEdit::value() const {
    // Blank and invalid dates are swapped here and in setValue, so callers see an invalid date for
    // an empty field.
    return date() == Blank ? QDate() : date();
}

void DbDateEdit::setValue(const QDate& d) {
    setDate(d.isValid() ? d : Blank);
}

} // namespace zerol
