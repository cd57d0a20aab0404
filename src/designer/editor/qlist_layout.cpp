// The question list's pages and tool bars; the behaviour is in qlist.cpp.

#include "editor/kind_icons.h"
#include "editor/qlist.h"
#include "editor/qlist_tree.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zerol {

using namespace Qt::StringLiterals;

namespace {

// One entry of the type bar: the kind given to the icon and to appendItem, the button's object
// name and caption, and one or two tooltip lines, where hint2 may be null.
struct TypeButton {
    int kind;
    const char* name;
    const char* caption;
    const char* hint;
    const char* hint2;
};

// The type tool bar, top to bottom.
constexpr TypeButton TypeButtons[] = {
    {26, "tbPage", "Page", "Page block", "Show multiple questions on a page"},
    {22, "tbIf", "If", "If block", "If.. then Ask block"},
    {23, "tbLoop", "Loop", "Loop block", "Repeat questions on loop"},
    {21, "tbJump", "Jump to", "Skip to.  ", "If... then skip to  "},
    {18, "tbVariable", "Variable", "Variables", "Redefinition of data \n(no question displayed)"},
    {31, "tbQuota", "Quota", "Quota Check", nullptr},
    {32, "tbAdvanced", "Advanced", "Advanced", "Trade-off, AHP"},
    {0, "tbNull", "Append", "Null item", nullptr},
    {16, "tbGrid", "Grid", "Grid (Tabular form)", "Horizontal, Vertical, Exclusive"},
    {7, "tbRank", "Rank", "Rank order", nullptr},
    {5, "tbOpenText", "Open text", "Open Text", "String, Essary"},
    {9, "tbScale", "Scale", "Scale", "Horizontal scale, Slide"},
    {4, "tbNumeric", "Append", "Numeric", "Integer, Constant sum"},
    {2, "tbChoice", "Append", "Choice", "Single, Multiple choice"},
    {1, "tbDisplay", "Append", "Display", "Text display, UDF form"},
    {19, "tbUdf", "tbUdf", "User Defined Format", "Free formatting mixed types"},
    {28, "tbSection", "tbSection", "Section", nullptr},
};

// For example, the Page entry gives "Page block\nShow multiple questions on a page", while the
// Quota entry, whose hint2 is null, gives just "Quota Check".
QString hintOf(const TypeButton& b) {
    QString h = QString::fromUtf8(b.hint);
    if (b.hint2) h += u'\n' + QString::fromUtf8(b.hint2);
    return h;
}

// The icon comes from the parent's style, with the caption under it and a minimum width of 72 so
// the action buttons line up.
QToolButton* actionButton(QWidget* parent, const QString& name, const QString& caption,
                          QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumWidth(72);
    return b;
}

} // namespace

// The constructor must call this before it wires the tree's hooks, because this method creates
// m_tree. The tabs run along the bottom in the order Questions, CodeFrames, Library Questions, and
// the first tab is shown.
void TfrQList::buildLayout() {
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"PageControl1"_s);
    m_pages->setTabPosition(QTabWidget::South);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_pages);

    // "Questions": action bar on top, type bar on the right, tree between,
    // the number search at the bottom.
    auto* questions = new QWidget(m_pages);
    questions->setObjectName(u"tsQnnr"_s);
    m_pages->addTab(questions, u"Questions"_s);

    auto* actions = new QWidget(questions);
    actions->setObjectName(u"tbActions"_s);
    auto* actionLayout = new QHBoxLayout(actions);
    actionLayout->setContentsMargins(2, 2, 2, 2);
    actionLayout->setSpacing(2);
    auto* del = actionButton(actions, u"tbDelete"_s, u"Delete"_s, QStyle::SP_TrashIcon);
    auto* down = actionButton(actions, u"tbMoveDown"_s, u"Move Down"_s, QStyle::SP_ArrowDown);
    auto* up = actionButton(actions, u"tbMoveUp"_s, u"Move Up"_s, QStyle::SP_ArrowUp);
    auto* renum = actionButton(actions, u"tbRenumber"_s, u"Renumber"_s, QStyle::SP_BrowserReload);
    // From left to right the buttons are Delete, Move Down, Move Up and Renumber.
    for (QToolButton* b : {del, down, up, renum})
        actionLayout->addWidget(b);
    actionLayout->addStretch();
    connect(del, &QToolButton::clicked, this, &TfrQList::deleteItem);
    connect(down, &QToolButton::clicked, this, &TfrQList::moveDown);
    connect(up, &QToolButton::clicked, this, &TfrQList::moveUp);
    connect(renum, &QToolButton::clicked, this, &TfrQList::renumber);

    auto* types = new QWidget(questions);
    types->setObjectName(u"tbTypes"_s);
    auto* typeLayout = new QVBoxLayout(types);
    typeLayout->setContentsMargins(1, 1, 1, 1);
    typeLayout->setSpacing(1);
    for (const TypeButton& t : TypeButtons) {
        // Every kind except 19 passes true as KindButton's second argument.
        auto* b = new KindButton(t.kind, t.kind != 19, types);
        b->setObjectName(QString::fromUtf8(t.name));
        b->setText(QString::fromUtf8(t.caption));
        b->setToolTip(hintOf(t));
        b->setIcon(kindIcon(t.kind));
        b->setIconSize(QSize(24, 24));
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        typeLayout->addWidget(b);
        const int kind = t.kind;
        // The kind is copied into the lambda. A click appends an item of that kind at the end of
        // the tree, and appendItem does nothing while no project is open.
        connect(b, &QToolButton::clicked, this, [this, kind] { appendItem(kind); });
    }
    auto* copyAction = new QAction(copyItemIcon(), u"Copy Question"_s, this);
    copyAction->setObjectName(u"actCopyQuestion"_s);
    copyAction->setToolTip(u"Copy question\nCopy this question to new question"_s);
    connect(copyAction, &QAction::triggered, this, &TfrQList::copyItem);
    auto* copy = new QToolButton(types);
    copy->setObjectName(u"tbCopy"_s);
    // The button takes its icon, text and tooltip from the action.
    copy->setDefaultAction(copyAction);
    copy->setIconSize(QSize(24, 24));
    copy->setAutoRaise(true);
    copy->setToolButtonStyle(Qt::ToolButtonIconOnly);
    typeLayout->addWidget(copy);
    typeLayout->addStretch();

    m_tree = new QListTree(questions);
    m_tree->setObjectName(u"tvQList"_s);
    m_tree->setIconSize(QSize(16, 16));

    auto* searchButton = new QPushButton(u"Search for QNumber"_s, questions);
    searchButton->setObjectName(u"btnSearch"_s);
    m_searchEdit = new QLineEdit(questions);
    m_searchEdit->setObjectName(u"edQno"_s);
    // Only digits can be typed, but the field may be left empty, and search then does nothing.
    m_searchEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), m_searchEdit));
    m_searchEdit->setMaximumWidth(90);
    connect(searchButton, &QPushButton::clicked, this, &TfrQList::search);
    // Pressing Enter in the field searches just as the button does.
    connect(m_searchEdit, &QLineEdit::returnPressed, this, &TfrQList::search);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(2);
    middle->addWidget(m_tree, 1);
    middle->addWidget(types);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(searchButton);
    bottom->addWidget(m_searchEdit);
    bottom->addStretch();
    auto* qLayout = new QVBoxLayout(questions);
    qLayout->setContentsMargins(2, 2, 2, 2);
    qLayout->setSpacing(2);
    qLayout->addWidget(actions);
    qLayout->addLayout(middle, 1);
    qLayout->addLayout(bottom);

    // "CodeFrames": the frames of the questionnaire with their codes.
    auto* frames = new QWidget(m_pages);
    frames->setObjectName(u"tsCF"_s);
    m_pages->addTab(frames, u"CodeFrames"_s);
    m_codeTree = new QTreeWidget(frames);
    m_codeTree->setObjectName(u"tvCList"_s);
    m_codeTree->setHeaderHidden(true);
    auto* copyFrame = new QPushButton(u"Copy"_s, frames);
    copyFrame->setObjectName(u"bbtnCodeCopy"_s);
    auto* syncFrame = new QPushButton(u"Sync"_s, frames);
    syncFrame->setObjectName(u"bbtnCodeSync"_s);
    // This method gives Copy and Sync no handler. They are reached through codeCopyButton and
    // codeSyncButton.
    m_codeCopy = copyFrame;
    m_codeSync = syncFrame;
    auto* frameButtons = new QHBoxLayout;
    frameButtons->addWidget(copyFrame);
    frameButtons->addWidget(syncFrame);
    frameButtons->addStretch();
    auto* fLayout = new QVBoxLayout(frames);
    fLayout->setContentsMargins(2, 2, 2, 2);
    fLayout->addWidget(m_codeTree, 1);
    fLayout->addLayout(frameButtons);

    auto* library = new QWidget(m_pages);
    library->setObjectName(u"tsLibQs"_s);
    // The library tab is added here as an empty page.
    m_pages->addTab(library, u"Library Questions"_s);
    m_pages->setCurrentIndex(0);
}

} // namespace zerol
