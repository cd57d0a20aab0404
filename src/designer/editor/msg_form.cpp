/*
 * Builds the Message dialog: a bold centred main label, a smaller progress label under it and a
 * Close button that starts hidden, on a fixed 480 by 200 window filled with a vertical blue
 * gradient. setProgressText repaints its label and then runs the event loop, so each update is on
 * screen before the caller goes back to its work.
 */
#include "editor/msg_form.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zerol {

using namespace Qt::StringLiterals;

// The title hint without close-button hints gives a title bar with no close box, so the dialog can
// only be rejected through m_close once the caller shows it.
TMsgForm::TMsgForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_main(new QLabel(this)), m_sub(new QLabel(this)), m_close(new QPushButton(this)) {
    setObjectName(u"MsgForm"_s);
    setWindowTitle(u"Message"_s);
    m_main->setObjectName(u"lMain"_s);
    m_sub->setObjectName(u"lSub"_s);
    m_close->setObjectName(u"btnClose"_s);
    m_close->setText(u"Close"_s);
    m_close->hide();
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    QFont big(u"Arial"_s);
    big.setPixelSize(24);
    big.setBold(true);
    m_main->setFont(big);
    QFont small(u"Verdana"_s);
    small.setPixelSize(19);
    m_sub->setFont(small);
    m_main->setAlignment(Qt::AlignCenter);
    m_sub->setAlignment(Qt::AlignCenter);
    m_main->setWordWrap(true);
    m_sub->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 18);
    layout->addWidget(m_main);
    layout->addSpacing(12);
    layout->addWidget(m_sub);
    layout->addStretch();
    layout->addWidget(m_close, 0, Qt::AlignRight);
    setFixedSize(480, 200);
    // Centres the dialog on the parent: a parent at (100,100) sized 800 by 600 has centre
    // (499,399), the dialog's rect centre is (239,99), so the dialog's top-left goes to (260,300).
    if (parent) move(parent->geometry().center() - rect().center());
}

void TMsgForm::setMainText(const QString& text) {
    m_main->setText(text);
}

void TMsgForm::setProgressText(const QString& text) {
    m_sub->setText(text);
    m_sub->repaint();
    // processEvents also dispatches pending user input, so a caller must cope with events being
    // handled between two progress updates.
    QApplication::processEvents();
}

QString TMsgForm::progressText() const {
    return m_sub->text();
}

void TMsgForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xf4, 0xf8, 0xfc));
    g.setColorAt(1, QColor(0xd6, 0xe4, 0xf2));
    p.fillRect(rect(), g);
}

} // namespace zerol
