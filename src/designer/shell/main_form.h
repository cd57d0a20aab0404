#pragma once
// The main window "fQEdit": it owns the working state (logged-in company,
// open project, current item), hosts the working frames on its pages,
// routes the menu commands and hands the server interface to the frames.
// Opening, saving and closing are sequences of calls into the question list
// and the question editor, each guarded so that an error leaves the state
// reached so far and shows one fixed message.

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QCheckBox;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

namespace zerol {

class IZREdit;
class QnnrUndo;
struct QnnrState;
class TQuestion;
class TQuestionnaire;
class TfrQEdit;
class TfrQList;

class TfQEdit : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(int QT READ qt WRITE setQT)
    Q_PROPERTY(bool ShowQName READ showQName WRITE setShowQName)
    Q_PROPERTY(bool ShowQTitle READ showQTitle WRITE setShowQTitle)

public:
    explicit TfQEdit(QWidget* parent = nullptr);
    ~TfQEdit() override;

    // The two fixed pieces of a project's test keycode (shared with the
    // server); the project's last three id characters go between them.
    void setTestKeyPieces(const QString& prefix, const QString& suffix);
    static QString testKeyCode(const QString& prefix, const QString& pid, const QString& suffix);
    // How a URL reaches the system's browser, and how Exit ends the
    // program; tests replace both.
    std::function<void(const QString&)> openUrl;
    std::function<void()> terminate;
    // How Print hands its document to the word processor (false when none
    // could be started); tests replace it. The file Print wrote last.
    std::function<bool(const QString&)> openDocument;
    QString lastPrintedDocument;
    static bool openDocumentWithSystem(const QString& path);

    void SetServer(std::shared_ptr<IZREdit> server);
    void setUID(const QString& text);
    // Changes the open project; the title is shown for the new one. Gives
    // false when the open project could not be closed (its save failed),
    // in which case it stays open.
    bool setPID(const QString& pid, const QString& title = QString());
    void OpenProject();
    bool CloseProject(bool save);
    bool SaveQnnr(bool announce);
    bool CommitCQ();
    void setCQ(TQuestion* item);
    void ShowPreview();

    TQuestion* CQ() const { return m_cq; }
    TQuestionnaire* Qnnr() const;
    int qt() const;
    void setQT(int kind);
    bool showQName() const;
    void setShowQName(bool on);
    bool showQTitle() const;
    void setShowQTitle(bool on);

    QString companyId() const { return m_uid; }
    QString projectId() const { return m_pid; }
    QString projectTitle() const { return m_title; }
    const std::shared_ptr<IZREdit>& server() const { return m_server; }
    TfrQList* questionList() const { return m_qlist; }
    TfrQEdit* questionEditor() const { return m_qedit; }

    // The menu commands.
    void logInOut();
    void newOpen();
    void copyProject();
    void saveCommand();
    void closeCommand();
    void printCommand();
    void exitCommand();
    void previewCommand();
    void showProjectOptions();
    // "Undo" and "Redo" of the "Edit" menu; the history of the open
    // questionnaire.
    void undoCommand();
    void redoCommand();
    QnnrUndo* undoHistory() const { return m_undo; }
    // The code-frame buttons of the question list: "Copy" makes the current
    // item's own codes a copy of the selected frame, "Sync" links the item
    // to it.
    void copyCodeFrame();
    void linkCodeFrame();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPages();
    void buildMenu();
    void updateStates();
    bool treeChanging();
    void treeChange();
    void bindOptionBoxes(bool on);
    void subPageShown(int index);
    bool logOut();
    // main_form_edit.cpp: the history, its menu and a state's restore.
    void buildEditMenu();
    void restoreState(const QnnrState& state);
    void updateUndoActions();
    // One row of a shared-battery page: a header cell per item of the page
    // (its title) or a cell with each item's preview; the items are marked
    // as sharing the battery.
    std::string OneShareBatteryText(bool headline);

    QString m_uid;
    QString m_pid;
    QString m_title;
    TQuestion* m_cq = nullptr;
    std::shared_ptr<IZREdit> m_server;
    QString m_keyPrefix;
    QString m_keySuffix;
    bool m_shownOnce = false;

    // Pages and frames.
    QTabWidget* m_pages = nullptr;      // pgcQEditMain
    QTabWidget* m_qdefPages = nullptr;  // PageControl2
    QTabWidget* m_fwPages = nullptr;    // PageControl3
    QTabWidget* m_dataPages = nullptr;  // PageControl1
    QWidget* m_qdefPage = nullptr;      // tsQEditQdef
    QWidget* m_fwPage = nullptr;        // tsQEditSols
    QWidget* m_dataPage = nullptr;      // tsDataManage
    QWidget* m_optionsPage = nullptr;   // tsProjectOptions
    QWidget* m_previewPage = nullptr;   // tsPreview
    QWidget* m_browserHolder = nullptr; // tsPreviewBrowser
    QPlainTextEdit* m_previewMemo = nullptr;
    QCheckBox* m_showQName = nullptr;
    QCheckBox* m_showQTitle = nullptr;
    TfrQList* m_qlist = nullptr;
    TfrQEdit* m_qedit = nullptr;

    // Menu.
    QMenuBar* m_menu = nullptr;
    QMenu* m_qnnrMenu = nullptr;
    QMenu* m_dataMenu = nullptr;
    QAction* m_mniQnnr = nullptr;
    QAction* m_mniSolicitors = nullptr;
    QAction* m_mniData = nullptr;
    QAction* m_mniPreview = nullptr;
    QAction* m_mniLogIn = nullptr;
    QAction* m_mniUndo = nullptr;
    QAction* m_mniRedo = nullptr;
    QnnrUndo* m_undo = nullptr;
};

} // namespace zerol
