#pragma once
// "Project Management": the company's projects in a data grid with their
// details beside it. Every change the user confirms goes to the server at
// once as a project record; deleting asks the server first. The main form
// opens it for New/Open and, in selection-only mode, to pick the project a
// questionnaire is copied from.

#include <QDialog>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;

namespace zerol {

class DataGrid;
class DataSource;
class DbCheckBox;
class DbDateEdit;
class DbEdit;
class DbMemo;
class DbNavigator;
class IZREdit;
class MemTable;

class TProjects : public QDialog {
    Q_OBJECT
public:
    explicit TProjects(QWidget* parent = nullptr);
    ~TProjects() override;

    void setServer(std::shared_ptr<IZREdit> server) { m_server = std::move(server); }
    // A company ID that is not blank (re)loads its project list.
    void setCompanyId(const QString& uid);
    void setSelectionOnly(bool on);

    // The current row's pid (0 when the list is not loaded) and title.
    int selectedPid() const;
    QString getPTitle() const;

    MemTable& projects() const { return *m_table; }
    DataSource* dataSource() const { return m_source; }
    DataGrid* grid() const { return m_grid; }
    DbNavigator* navigator() const { return m_navigator; }
    QGroupBox* detail() const { return m_detail; }
    QCheckBox* hideInactive() const { return m_hideInactive; }
    QLabel* heading() const { return m_heading; }

    void okClicked();
    // Clears the open flag of the current project (Ctrl+Alt+F4).
    void releaseProject();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void reload();
    void attachHandlers(bool on);
    void newRow();
    bool beforePost();
    bool beforeDelete();
    void refreshCaption();
    void applyFilter(bool on);

    std::shared_ptr<IZREdit> m_server;
    QString m_uid;
    QString m_confirmText;
    bool m_lastAnswerYes = false;
    std::unique_ptr<MemTable> m_table;
    DataSource* m_source = nullptr;
    DataGrid* m_grid = nullptr;
    QGroupBox* m_detail = nullptr;
    DbNavigator* m_navigator = nullptr;
    QCheckBox* m_hideInactive = nullptr;
    QLabel* m_heading = nullptr;
};

} // namespace zerol
