// The main form's two renderings of the questionnaire: the preview of the
// current item (HTML viewer and its source), and Print, which writes the
// printed questionnaire to a document and opens it in the word processor.

#include "base/error.h"
#include "document/odt_document.h"
#include "editor/qlist.h"
#include "editor/qlist_tree.h"
#include "model/questionnaire.h"
#include "model/questionnaire_document.h"
#include "shell/main_form.h"
#include "widgets/prompter.h"

#include <QDesktopServices>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryFile>
#include <QTreeWidgetItem>
#include <QUrl>
#include <QWebEngineView>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace zerol {

namespace {

// The head and opening body tag that every preview starts with; ShowPreview appends the item's
// text and closes body and html itself.
constexpr const char* kPreviewHead = "<html><head><meta charset=utf-8></head>"
                                     "<body style=\"font-family:'Myanmar Text';max-width=500\">";

} // namespace

bool TfQEdit::openDocumentWithSystem(const QString& path) {
    // Hands the file to the desktop's handler for its type; returns false when none could be
    // started.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Builds one table row from the children of the node selected in the list, stopping at the first
// child that is not a question or is a block end. Each child it passes is flagged as sharing the
// battery before its text is taken; headline gives title header cells, else preview text cells.
std::string TfQEdit::OneShareBatteryText(bool headline) {
    std::string row = "<tr>";
    QTreeWidgetItem* node = m_qlist->selectedNode();
    for (int i = 0; node && i < node->childCount(); ++i) {
        TQuestion* child = QListTree::itemOf(node->child(i));
        if (!child || child->QType() == kind::BlockEnd) break;
        child->setFlag(flag::ShareBattery, true);
        if (headline)
            row += "<th>" + child->getStringOptionValue(opTitle) + "</th>";
        else
            row += "<td>" + child->getPreviewText() + "</td>";
    }
    return row + "</tr>";
}

void TfQEdit::ShowPreview() {
    auto* view = m_browserHolder->findChild<QWebEngineView*>();
    // With no current item both the source pane and the viewer are emptied; the viewer may be
    // absent, in which case only the source pane is updated.
    if (!m_cq) {
        m_previewMemo->clear();
        if (view) view->setHtml(QString());
        return;
    }
    std::string html = kPreviewHead + m_cq->getPreviewText();
    if (m_cq->QType() == kind::PageStart) {
        if (m_cq->getFlag(flag::ShareBattery)) {
            const TCodeFrame* battery = m_cq->batteryInUse();
            // One body row per code of the battery, at least one: with three codes the table is a
            // header row plus three identical rows, and with no battery it is a header and one
            // row.
            const int rows = std::max(1, battery ? battery->count() : 0);
            html += "<table>" + OneShareBatteryText(true);
            const std::string body = OneShareBatteryText(false);
            for (int i = 0; i < rows; ++i)
                html += body;
            html += "</table>";
        } else if (QTreeWidgetItem* node = m_qlist->selectedNode()) {
            for (int i = 0; i < node->childCount(); ++i) {
                TQuestion* child = QListTree::itemOf(node->child(i));
                if (!child) continue;
                // Children of a page that does not share a battery are flagged off, clearing a
                // flag an earlier shared preview set, and their texts follow one another.
                child->setFlag(flag::ShareBattery, false);
                html += child->getPreviewText();
            }
        }
    }
    html += "</body></html>";
    const QString text = QString::fromStdString(html);
    if (view) view->setHtml(text);
    m_previewMemo->setPlainText(text);
}

void TfQEdit::printCommand() {
    TQuestionnaire* qnnr = Qnnr();
    if (!qnnr) return;
    CommitCQ();
    // The file stays for the user: the word processor opens it, and when
    // none can, it is still there to open by hand.
    QTemporaryFile file(QDir::tempPath() + u"/zerol-questionnaire-XXXXXX.odt"_s);
    // The name exists only once open() has replaced the XXXXXX; the file is then closed so that
    // save can write it by path.
    file.setAutoRemove(false);
    if (!file.open()) {
        showMessage(this, u"Unable to write the document: "_s + file.errorString());
        return;
    }
    const QString path = file.fileName();
    file.close();
    try {
        OdtDocument document;
        document.setTitle(qnnr->title);
        writeQuestionnaireDocument(*qnnr, document);
        document.save(path.toStdString());
    } catch (const Error& e) {
        showMessage(this, QString::fromStdString(e.what()));
        return;
    }
    // Remembered only after a successful save, even when no program opens the file.
    lastPrintedDocument = path;
    if (!openDocument(path)) showMessage(this, u"Unable to start OO."_s);
}

} // namespace zerol
