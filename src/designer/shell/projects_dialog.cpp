/*
 * Project management dialog over an in-memory table of the company's projects that the server
 * fills. A data source joins the table to the grid, the bound detail edits and the navigator, so
 * all of them follow one current row. After each reload, table callbacks take over the work:
 * before a post they ask for confirmation and store the row through the server, and before a
 * delete they ask the server to delete. A new row also gets a prompt for its title and carries pid
 * -1 until the server returns its pid. setServer should come before setCompanyId, since reload
 * asks the server only when one is set.
 */
#include "shell/projects_dialog.h"

#include "access/records.h"
#include "access/server_interface.h"
#include "base/error.h"
#include "base/mem_table.h"
#include "widgets/data_edits.h"
#include "widgets/data_grid.h"
#include "widgets/data_source.h"
#include "widgets/navigator.h"
#include "widgets/prompter.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace zerol {

using namespace Qt::StringLiterals;

namespace {

const QString SaveChanges = u"Save changes?"_s;

// Uppercases ASCII letters only; other bytes, such as those of UTF-8 characters, stay, so "ab1é"
// becomes "AB1é".
std::string upperAscii(const QString& s) {
    std::string r = s.toStdString();
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

// The platform's time stamp: days since 30 December 1899 with the time of
// day as the fraction.
double dayNumber(const QDateTime& t) {
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    // Milliseconds since day zero divided by a day's milliseconds: noon one day after day zero
    // gives 1.5.
    return static_cast<double>(zero.msecsTo(t)) / 86400000.0;
}

} // namespace

TProjects::TProjects(QWidget* parent)
    : QDialog(parent), m_confirmText(SaveChanges), m_table(std::make_unique<MemTable>()) {
    setObjectName(u"Projects"_s);
    setWindowTitle(u"Project Management"_s);
    m_source = new DataSource(this);
    m_source->setTable(m_table.get());
    buildLayout();
    auto* release = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F4), this);
    // In window context the shortcut fires wherever the focus is inside the dialog.
    release->setContext(Qt::WindowShortcut);
    connect(release, &QShortcut::activated, this, &TProjects::releaseProject);
}

TProjects::~TProjects() {
    // The handlers go first, so no table callback reaches a dialog being torn down. The data
    // source is a child widget that QDialog's destructor deletes after m_table is already gone,
    // hence it is detached from the table here.
    attachHandlers(false);
    m_source->setTable(nullptr);
}

void TProjects::buildLayout() {
    auto* header = new QWidget(this);
    header->setObjectName(u"Panel1"_s);
    header->setAutoFillBackground(true);
    m_heading = new QLabel(u"Select,  create or delete project"_s, header);
    m_heading->setObjectName(u"lblHeading"_s);
    QFont big(u"Verdana"_s);
    big.setPixelSize(20);
    m_heading->setFont(big);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(12, 10, 12, 10);
    headerLayout->addWidget(m_heading);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(u"dgProjects"_s);
    // The grid shows only pid and description; the detail edits are bound to the same source, so
    // they show the grid's current row.
    m_grid->setDataSource(m_source,
                          {{u"pid"_s, u"Project ID"_s}, {u"Project_desc"_s, u"Description"_s}});
    m_grid->setColumnWidth(0, 68);
    m_grid->setColumnWidth(1, 285);
    m_grid->horizontalHeader()->setMinimumSectionSize(40);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    m_detail = new QGroupBox(u"Project ID:  "_s, this);
    m_detail->setObjectName(u"dbgbProjectDetail"_s);
    m_detail->setFixedWidth(403);
    auto* form = new QFormLayout(m_detail);
    form->setLabelAlignment(Qt::AlignRight);
    auto* title = new DbEdit(m_detail);
    title->setObjectName(u"DBEdit1"_s);
    title->bind(m_source, u"Project_desc"_s);
    auto* client = new DbEdit(m_detail);
    client->setObjectName(u"DBEdit2"_s);
    client->bind(m_source, u"Client"_s);
    auto* start = new DbDateEdit(m_detail);
    start->setObjectName(u"DBDateEdit1"_s);
    start->bind(m_source, u"startdate"_s);
    auto* end = new DbDateEdit(m_detail);
    end->setObjectName(u"DBDateEdit2"_s);
    end->bind(m_source, u"EndDate"_s);
    auto* memo = new DbMemo(m_detail);
    memo->setObjectName(u"DBMemo1"_s);
    memo->bind(m_source, u"memos"_s);
    auto* active = new DbCheckBox(m_detail);
    active->setObjectName(u"DBCheckBox1"_s);
    active->setText(u"Active"_s);
    active->bind(m_source, u"project_ACTIVE"_s);
    form->addRow(u"Project Title: "_s, title);
    form->addRow(u"Client: "_s, client);
    form->addRow(u"Start Date: "_s, start);
    form->addRow(u"End Date: "_s, end);
    form->addRow(u"Memo: "_s, memo);
    form->addRow(QString(), active);

    auto* navPanel = new QWidget(this);
    navPanel->setObjectName(u"pnlDBnavi"_s);
    m_navigator = new DbNavigator(navPanel);
    // Moving between rows is left to the grid; only insert, delete, post and cancel are offered.
    m_navigator->setVisibleButtons({DbNavigator::Button::Insert, DbNavigator::Button::Delete,
                                    DbNavigator::Button::Post, DbNavigator::Button::Cancel});
    m_navigator->setDataSource(m_source);
    m_hideInactive = new QCheckBox(u" Hide Inactive Projects "_s, navPanel);
    m_hideInactive->setObjectName(u"CheckBox1"_s);
    connect(m_hideInactive, &QCheckBox::toggled, this, &TProjects::applyFilter);
    auto* navLayout = new QHBoxLayout(navPanel);
    navLayout->setContentsMargins(0, 0, 0, 0);
    navLayout->addWidget(m_navigator);
    navLayout->addSpacing(16);
    navLayout->addWidget(m_hideInactive);
    navLayout->addStretch();

    auto* buttons = new QDialogButtonBox(this);
    buttons->setObjectName(u"ButtonPanel1"_s);
    auto* ok = buttons->addButton(QDialogButtonBox::Ok);
    auto* close = buttons->addButton(QDialogButtonBox::Close);
    buttons->addButton(QDialogButtonBox::Help);
    connect(ok, &QPushButton::clicked, this, &TProjects::okClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* middle = new QHBoxLayout;
    middle->addWidget(m_grid, 1);
    middle->addWidget(m_detail);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(header);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 4, 10, 0);
    body->addLayout(middle, 1);
    body->addWidget(navPanel);
    body->addWidget(buttons);
    layout->addLayout(body, 1);
    resize(860, 520);
}

void TProjects::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_grid->setFocus();
}

void TProjects::setSelectionOnly(bool on) {
    // In selection-only mode nothing can be changed, and the heading asks for the project to copy
    // from.
    m_source->setReadOnly(on);
    m_grid->setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                               : QAbstractItemView::DoubleClicked |
                                     QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
    m_detail->setEnabled(!on);
    m_navigator->setEnabled(!on);
    m_hideInactive->setEnabled(!on);
    m_heading->setText(on ? u"Select Project to Copy Qnnr from"_s
                          : u"Select,  create or delete project"_s);
}

void TProjects::setCompanyId(const QString& uid) {
    m_uid = uid;
    // A blank or all-space ID leaves the current list as it is.
    if (!uid.trimmed().isEmpty()) reload();
}

void TProjects::attachHandlers(bool on) {
    MemTable& t = *m_table;
    if (!on) {
        t.afterInsert = nullptr;
        t.beforePost = nullptr;
        t.afterScroll = nullptr;
        t.beforeDelete = nullptr;
        return;
    }
    // Each handler captures this, which is why the destructor detaches them.
    t.afterInsert = [this](MemTable&) { newRow(); };
    t.beforePost = [this](MemTable&) { return beforePost(); };
    t.afterScroll = [this](MemTable&) { refreshCaption(); };
    t.beforeDelete = [this](MemTable&) { return beforeDelete(); };
}

void TProjects::reload() {
    // Filling the table from the server must not trigger the title prompt, the confirmation or
    // server writes, so the handlers stay off until the list is in; they are attached again even
    // when the server call throws.
    attachHandlers(false);
    try {
        if (m_server) m_server->GetProjectList(m_uid.toStdString(), *m_table);
        // Rows are ordered by pid, then wave.
        m_table->setIndexFieldNames("pid;wave");
    } catch (const Error& e) {
        showMessage(this, QString::fromStdString(e.what()));
    }
    attachHandlers(true);
    // The table is opened here when the server left it closed but gave it columns; the last row,
    // the highest pid, becomes current.
    if (!m_table->active() && m_table->fieldCount() > 0) m_table->open();
    if (m_table->active()) m_table->last();
    // The hide-inactive choice is applied again to the new rows.
    applyFilter(m_hideInactive->isChecked());
}

void TProjects::newRow() {
    MemTable& t = *m_table;
    const auto title = prompter().input(this, u"Project title"_s,
                                        u"Please enter new project's title"_s, QString());
    // Cancelling the title prompt discards the inserted row.
    if (!title) {
        t.cancel();
        return;
    }
    // -1 marks a row the server has not stored yet; beforePost and okClicked test for it.
    t.field("PID").setAsInteger(-1);
    t.field("Wave").setAsInteger(0);
    t.field("Owner").setAsString(upperAscii(m_uid));
    t.field("Project_desc").setAsString(title->toStdString());
    Field created = t.field("Create_Date");
    // The date goes in as a day number when the column is a float, else as text.
    if (isFloatType(created.type())) {
        created.setAsFloat(dayNumber(QDateTime::currentDateTime()));
    } else {
        created.setAsString(
            QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s).toStdString());
    }
    t.field("Lang").setAsString("Default");
    // The server starts a new project active; the row says so at once, so
    // that hiding the inactive projects keeps it.
    if (t.findField("project_ACTIVE") >= 0) t.field("project_ACTIVE").setAsBoolean(true);
}

bool TProjects::beforePost() {
    MemTable& t = *m_table;
    // m_confirmText is the question asked; releaseProject swaps in its own question while it
    // posts.
    m_lastAnswerYes =
        prompter().confirm(this, u"Project"_s, m_confirmText, Buttons::YesCancel) == Answer::Yes;
    if (!m_lastAnswerYes) {
        // Declining discards the edit, and returning false stops the post.
        t.cancel();
        refreshCaption();
        return false;
    }
    // Without a server the post stays local.
    if (!m_server) return true;
    TProject record(m_uid.toStdString());
    record.LoadFromDataSet(t);
    record.server = m_server;
    const std::string key = record.UpdateRecord();
    // Only a new row takes the returned key as its pid: " 42 " gives 42, while an empty key or "0"
    // gives the message and false. An existing row keeps its pid whatever key comes back.
    if (t.field("pid").asInteger() == -1) {
        bool ok = false;
        const int pid = QString::fromStdString(key).trimmed().toInt(&ok);
        // A key that is no pid means the row was not stored: the row stays
        // new so that the user can try again.
        if (!ok || pid <= 0) {
            showMessage(this, u"Server is not responding. Try Later."_s);
            return false;
        }
        t.field("pid").setAsInteger(pid);
    }
    return true;
}

bool TProjects::beforeDelete() {
    // Deletes by the current row's pid, e.g. "pid=17". A thrown error counts as a failed delete,
    // and returning false keeps the row.
    const std::string where = "pid=" + m_table->field("pid").asString();
    bool ok = false;
    try {
        ok = m_server && m_server->DeleteARecord("Projects", where);
    } catch (const Error&) {
        ok = false;
    }
    if (!ok) showMessage(this, u"Server is not responding. Try Later."_s);
    return ok;
}

void TProjects::refreshCaption() {
    // With no row the caption keeps its last text.
    if (!m_table->active() || m_table->isEmpty()) return;
    m_detail->setTitle(u"Project Options - pid "_s +
                       QString::fromStdString(m_table->field("pid").asString()));
}

void TProjects::applyFilter(bool on) {
    if (!m_table->active()) return;
    try {
        // The filter text is set while filtering is off; filtering is then turned on only when
        // inactive projects are to be hidden.
        m_table->setFiltered(false);
        m_table->setFilter("project_ACTIVE=True");
        m_table->setFiltered(on);
    } catch (const Error& e) {
        showMessage(this, QString::fromStdString(e.what()));
    }
    // The source is refreshed even after an error, so the grid matches the table.
    m_source->refresh();
}

void TProjects::releaseProject() {
    // Ignored in selection-only mode and when there is no row.
    if (m_source->readOnly() || !m_table->active() || m_table->isEmpty()) return;
    const QString saved = m_confirmText;
    // The swap makes beforePost ask this question for this one post; the usual question is
    // restored whether or not the post goes through.
    m_confirmText = u"Close this project?"_s;
    // Posts only when the source accepted the value.
    if (m_source->setFieldText(u"Project_open"_s, u"False"_s)) m_source->post();
    m_confirmText = saved;
}

int TProjects::selectedPid() const {
    // 0 also stands for no row.
    if (!m_table->active() || m_table->isEmpty()) return 0;
    return m_table->field("pid").asInteger();
}

QString TProjects::getPTitle() const {
    if (!m_table->active() || m_table->isEmpty()) return QString();
    return QString::fromStdString(m_table->field("Project_Desc").asString());
}

void TProjects::okClicked() {
    // A new, unsaved row (pid -1) is posted and the dialog stays open, so the user sees the pid
    // the server gave before pressing OK again.
    if (m_source->active() && (m_source->currentRow() >= 0 || m_source->inserting()) &&
        m_table->field("pid").asInteger() == -1) {
        m_source->post();
        return;
    }
    // A changed row is stored (after its confirmation) before it is opened.
    if (m_source->editing() && !m_source->post() && m_source->editing()) return;
    // Also reached when the user declined: beforePost cancelled the edit, so editing is over and
    // the dialog closes.
    accept();
}

} // namespace zerol
