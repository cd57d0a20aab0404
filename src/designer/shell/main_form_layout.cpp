// The main window's pages and menu; the behaviour is in main_form.cpp.

#include "editor/qedit.h"
#include "editor/qlist.h"
#include "shell/main_form.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zerol {

using namespace Qt::StringLiterals;

namespace {

// Adds a named, empty page to a tab widget and returns it for its content.
QWidget* page(QTabWidget* tabs, const QString& name, const QString& caption) {
    auto* w = new QWidget(tabs);
    w->setObjectName(name);
    tabs->addTab(w, caption);
    return w;
}

// Document mode draws the tab widget without the usual frame around the pages.
QTabWidget* tabs(QWidget* parent, const QString& name) {
    auto* t = new QTabWidget(parent);
    t->setObjectName(name);
    t->setDocumentMode(true);
    return t;
}

// Puts one widget into a page so that it fills the page.
void fill(QWidget* page, QWidget* content) {
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(content);
}

// An empty key sequence means the action gets no shortcut.
QAction* item(QObject* parent, const QString& name, const QString& caption,
              const QKeySequence& key = QKeySequence()) {
    auto* a = new QAction(caption, parent);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    return a;
}

} // namespace

// Builds four top-level pages: Questionnaire, FW management, Data Management and Project Options.
// Their tab bar is hidden later, so only the menu and code switch between them.
void TfQEdit::buildPages() {
    m_pages = tabs(this, u"pgcQEditMain"_s);
    setCentralWidget(m_pages);

    // "Questionnaire": the question list on the left, the editor pages right.
    m_qdefPage = page(m_pages, u"tsQEditQdef"_s, u"Questionnaire"_s);
    auto* split = new QSplitter(Qt::Horizontal, m_qdefPage);
    split->setObjectName(u"Splitter1"_s);
    auto* pnlQList = new QWidget(split);
    pnlQList->setObjectName(u"pnlQList"_s);
    // The question list fills the left panel of the splitter.
    m_qlist = new TfrQList(pnlQList);
    m_qlist->setObjectName(u"frQList1"_s);
    fill(pnlQList, m_qlist);
    m_qdefPages = tabs(split, u"PageControl2"_s);
    auto* qdef = page(m_qdefPages, u"tbsQdef"_s, u"Question define"_s);
    // The question editor fills the "Question define" tab.
    m_qedit = new TfrQEdit(qdef);
    fill(qdef, m_qedit);
    m_previewPage = page(m_qdefPages, u"tsPreview"_s, u"Preview"_s);
    auto* previewPages = tabs(m_previewPage, u"PageControl4"_s);
    fill(m_previewPage, previewPages);
    // The web view is made when the preview is first shown: it starts a
    // browser engine, which most sessions never need.
    m_browserHolder = page(previewPages, u"tsPreviewBrowser"_s, u"Browser View"_s);
    auto* previewText = page(previewPages, u"tsPreviewText"_s, u"Preview HTML "_s);
    m_previewMemo = new QPlainTextEdit(previewText);
    m_previewMemo->setObjectName(u"Memo1"_s);
    m_previewMemo->setReadOnly(true);
    fill(previewText, m_previewMemo);
    // These two tabs are created empty.
    page(m_qdefPages, u"tsMultiLanguage"_s, u"Multi-language"_s);
    page(m_qdefPages, u"tsOptions"_s, u"Additional Options"_s);
    split->addWidget(pnlQList);
    split->addWidget(m_qdefPages);
    // The list keeps its width when the window grows, and the editor tabs take the extra space;
    // 397 and 900 are the starting widths.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({397, 900});
    fill(m_qdefPage, split);

    m_fwPage = page(m_pages, u"tsQEditSols"_s, u"FW management"_s);
    m_fwPages = tabs(m_fwPage, u"PageControl3"_s);
    // The Solicitors and Quota pages are created empty.
    page(m_fwPages, u"fwtssolicitors"_s, u"Solicitors"_s);
    page(m_fwPages, u"fwtsQuota"_s, u"Quota"_s);
    fill(m_fwPage, m_fwPages);

    m_dataPage = page(m_pages, u"tsDataManage"_s, u"Data Management"_s);
    m_dataPages = tabs(m_dataPage, u"PageControl1"_s);
    // Open Coding comes first and View Frequency second; the Data Management actions select them
    // by index 0 and 1.
    page(m_dataPages, u"tsOpenCoding"_s, u"Open Coding"_s);
    page(m_dataPages, u"tsFrequency"_s, u"View Frequency"_s);
    fill(m_dataPage, m_dataPages);

    // "Project Options": the questionnaire-wide display switches on the left.
    m_optionsPage = page(m_pages, u"tsProjectOptions"_s, u"Project Options"_s);
    auto* optSplit = new QSplitter(Qt::Horizontal, m_optionsPage);
    auto* left = new QWidget(optSplit);
    left->setObjectName(u"pnlOptions"_s);
    auto* leftLayout = new QVBoxLayout(left);
    m_showQName = new QCheckBox(u"Display QNames"_s, left);
    m_showQName->setObjectName(u"ticbShowQName"_s);
    m_showQTitle = new QCheckBox(u"Display QTitle"_s, left);
    m_showQTitle->setObjectName(u"ticbShowQTitle"_s);
    leftLayout->addWidget(m_showQName);
    leftLayout->addWidget(m_showQTitle);
    leftLayout->addStretch();
    auto* messages = new QWidget(optSplit);
    messages->setObjectName(u"frMessages1"_s);
    optSplit->addWidget(left);
    optSplit->addWidget(messages);
    // 253 and 900 are the starting widths of the switches panel and the messages frame.
    optSplit->setSizes({253, 900});
    fill(m_optionsPage, optSplit);
    // A toggle reaches the questionnaire only while bindOptionBoxes has marked the box as bound.
    connect(m_showQName, &QCheckBox::toggled, this, [this](bool on) {
        if (m_showQName->property("bound").toBool()) setShowQName(on);
    });
    connect(m_showQTitle, &QCheckBox::toggled, this, [this](bool on) {
        if (m_showQTitle->property("bound").toBool()) setShowQTitle(on);
    });

    // With the tab bar hidden, a page can only be reached through the menu or a setCurrentWidget
    // call.
    m_pages->tabBar()->hide();
    // Each change of editor tab goes through subPageShown, which builds the browser on the first
    // visit to Preview.
    connect(m_qdefPages, &QTabWidget::currentChanged, this, &TfQEdit::subPageShown);
}

void TfQEdit::buildMenu() {
    m_menu = menuBar();
    m_menu->setObjectName(u"MainMenu1"_s);

    m_qnnrMenu = m_menu->addMenu(u"Questionnaire"_s);
    // updateStates enables the whole menu through its menu action.
    m_mniQnnr = m_qnnrMenu->menuAction();
    m_mniQnnr->setObjectName(u"mniQnnr"_s);
    // F8, F3 and F4 serve as the shortcuts for open, save and close; their captions show the key.
    auto* open = item(this, u"mniOpenQnnr"_s, u"New/Open (F8)"_s, Qt::Key_F8);
    auto* copy = item(this, u"mniCopyProject"_s, u"Copy Project"_s);
    auto* save = item(this, u"mniSaveQnnr"_s, u"Save (F3)"_s, Qt::Key_F3);
    auto* close = item(this, u"mniCloseQnnr"_s, u"Close (F4)"_s, Qt::Key_F4);
    auto* print = item(this, u"mniPrintQnnr"_s, u"Print"_s, QKeySequence(Qt::CTRL | Qt::Key_P));
    auto* exit = item(this, u"mniExit"_s, u"Exit"_s);
    m_qnnrMenu->addAction(open);
    m_qnnrMenu->addSeparator();
    m_qnnrMenu->addAction(copy);
    m_qnnrMenu->addAction(save);
    m_qnnrMenu->addAction(close);
    m_qnnrMenu->addSeparator();
    m_qnnrMenu->addAction(print);
    m_qnnrMenu->addSeparator();
    m_qnnrMenu->addAction(exit);

    // A bare action on the bar, without a submenu; triggering it shows the FW management page.
    m_mniSolicitors = item(this, u"mniSolicitors"_s, u"Data collection"_s);
    m_menu->addAction(m_mniSolicitors);

    m_dataMenu = m_menu->addMenu(u"Data Management"_s);
    m_mniData = m_dataMenu->menuAction();
    m_mniData->setObjectName(u"mniData"_s);
    auto* coding = item(this, u"mniOpenCoding"_s, u"Open Coding"_s);
    auto* freq = item(this, u"mniFreq"_s, u"View Frequencies"_s);
    auto* exportData = item(this, u"mniExportData2"_s, u"Export Data"_s);
    m_dataMenu->addAction(coding);
    m_dataMenu->addSeparator();
    m_dataMenu->addAction(freq);
    m_dataMenu->addAction(exportData);

    auto* options = item(this, u"mniProjectOption"_s, u"Project Options"_s);
    m_menu->addAction(options);

    // The two right-justified items sit in a menu bar of their own in the
    // top right corner.
    auto* right = new QMenuBar(m_menu);
    right->setObjectName(u"MainMenuRight"_s);
    m_mniPreview = item(this, u"mniPreview"_s, u"Preview (F5)"_s, Qt::Key_F5);
    m_mniLogIn = item(this, u"mniLogIn"_s, u"LogIn (F9)"_s, Qt::Key_F9);
    right->addAction(m_mniPreview);
    right->addAction(m_mniLogIn);
    m_menu->setCornerWidget(right, Qt::TopRightCorner);

    // Short-cuts work whatever menu is open or enabled: the window owns them.
    for (QAction* a : {open, save, close, print, m_mniPreview, m_mniLogIn}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }

    // Opening the Questionnaire menu also brings its page forward; opening the Data Management
    // menu does the same for its page.
    connect(m_qnnrMenu, &QMenu::aboutToShow, this,
            [this] { m_pages->setCurrentWidget(m_qdefPage); });
    connect(m_mniSolicitors, &QAction::triggered, this,
            [this] { m_pages->setCurrentWidget(m_fwPage); });
    connect(m_dataMenu, &QMenu::aboutToShow, this,
            [this] { m_pages->setCurrentWidget(m_dataPage); });
    // The indices match the order in which buildPages adds the two data tabs.
    connect(coding, &QAction::triggered, this, [this] { m_dataPages->setCurrentIndex(0); });
    connect(freq, &QAction::triggered, this, [this] { m_dataPages->setCurrentIndex(1); });
    connect(open, &QAction::triggered, this, &TfQEdit::newOpen);
    connect(copy, &QAction::triggered, this, &TfQEdit::copyProject);
    connect(save, &QAction::triggered, this, &TfQEdit::saveCommand);
    connect(close, &QAction::triggered, this, &TfQEdit::closeCommand);
    connect(print, &QAction::triggered, this, &TfQEdit::printCommand);
    connect(exit, &QAction::triggered, this, &TfQEdit::exitCommand);
    connect(options, &QAction::triggered, this, &TfQEdit::showProjectOptions);
    connect(m_mniPreview, &QAction::triggered, this, &TfQEdit::previewCommand);
    // The same F9 action logs in or out, depending on whether a company is set.
    connect(m_mniLogIn, &QAction::triggered, this, &TfQEdit::logInOut);
}

} // namespace zerol
