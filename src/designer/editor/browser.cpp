/*
 * Builds the "Browse" dialog as one web view filling a margin-free layout, and loads HTML text
 * straight into that view.
 */
#include "editor/browser.h"

#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineView>

namespace zerol {

using namespace Qt::StringLiterals;

TfrBrowser::TfrBrowser(QWidget* parent) : QDialog(parent), m_view(new QWebEngineView(this)) {
    setObjectName(u"frBrowser"_s);
    setWindowTitle(u"Browse"_s);
    m_view->setObjectName(u"HtmlViewer1"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    resize(800, 600);
}

void TfrBrowser::setHtml(const QString& html) {
    m_view->setHtml(html);
    // History is cleared after each load, so the view never offers a way back to a text set
    // earlier.
    m_view->history()->clear();
}

} // namespace zerol
