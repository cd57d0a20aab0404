#pragma once
// Edits bound to one field of a DataSource's current record. Each shows
// the field of the current record and, when the user changes it, puts the
// record into edit state and writes the new value into the field. They are
// read-only while the source is.

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zerol {

class DataSource;

// What every bound edit shares: the source, the field and the guard that
// keeps a reload from counting as a user change.
class FieldLink : public QObject {
    Q_OBJECT
public:
    FieldLink(QWidget* edit, std::function<void()> load);
    void bind(DataSource* source, const QString& field);
    DataSource* source() const { return m_source; }
    const QString& field() const { return m_field; }
    bool loading() const { return m_loading; }
    bool canShow() const;
    void reload();

private:
    QWidget* m_edit;
    std::function<void()> m_load;
    DataSource* m_source = nullptr;
    QString m_field;
    bool m_loading = false;
};

class DbEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbEdit(QWidget* parent = nullptr);
    void bind(DataSource* source, const QString& field) { m_link.bind(source, field); }

private:
    FieldLink m_link;
};

class DbMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);
    void bind(DataSource* source, const QString& field) { m_link.bind(source, field); }

private:
    FieldLink m_link;
};

// A check box over a text or Boolean field: ticked writes valueChecked,
// unticked valueUnchecked; a value that is neither shows unticked.
class DbCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DbCheckBox(QWidget* parent = nullptr);
    void bind(DataSource* source, const QString& field) { m_link.bind(source, field); }
    QString valueChecked = QStringLiteral("True");
    QString valueUnchecked = QStringLiteral("False");

private:
    FieldLink m_link;
};

// A date edit over a date field; an empty field shows as a blank edit.
class DbDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DbDateEdit(QWidget* parent = nullptr);
    void bind(DataSource* source, const QString& field) { m_link.bind(source, field); }
    // The date shown, or a null date for an empty field.
    QDate value() const;
    void setValue(const QDate& d);

private:
    FieldLink m_link;
};

} // namespace zerol
