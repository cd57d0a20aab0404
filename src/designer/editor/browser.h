#pragma once
// The "Browse" window: an HTML text shown in an embedded web view. Nothing
// navigates away from the text, so no history is kept.

#include <QDialog>

class QWebEngineView;

namespace zerol {

class TfrBrowser : public QDialog {
    Q_OBJECT
public:
    explicit TfrBrowser(QWidget* parent = nullptr);

    void setHtml(const QString& html);
    QWebEngineView* view() const { return m_view; }

private:
    QWebEngineView* m_view;
};

} // namespace zerol
