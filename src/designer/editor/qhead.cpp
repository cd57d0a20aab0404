/*
 * Implements the question head, a frame whose four text controls are tied by a PropertyBinder to
 * named properties of the editor object passed in. Loading goes through setCQ or load, which
 * refresh the controls and the number label from those properties. Typed text is written back in
 * three ways: all of it by commit, including when the program stops being the active application,
 * and one control at a time when F3 or Ctrl+S reaches it through this frame's event filter.
 */
#include "editor/qhead.h"

#include "editor/qedit_binding.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zerol {

using namespace Qt::StringLiterals;

namespace {

// F3, or Ctrl with S and no other modifier, stores the text at once.
bool isStoreKey(const QKeyEvent& e) {
    // Keypad is masked out so that keys on the numeric keypad still match. Shift+F3 and
    // Ctrl+Shift+S do not count, because the remaining modifiers must match exactly.
    const auto mods = e.modifiers() & ~Qt::KeypadModifier;
    if (e.key() == Qt::Key_F3) return mods == Qt::NoModifier;
    return e.key() == Qt::Key_S && mods == Qt::ControlModifier;
}

} // namespace

TfrQHead::TfrQHead(QObject* editor, QWidget* parent)
    : TzrFrame(parent), m_binder(new PropertyBinder(this)) {
    setObjectName(u"frQHead"_s);
    m_binder->setSource(editor);

    // The top panel: the number beside the three one-line fields.
    auto* top = new QWidget(this);
    top->setObjectName(u"pnlTop"_s);
    top->setAutoFillBackground(true);
    // Window takes the palette's Base colour, so the panel shares the background of the edits
    // inside it.
    QPalette pal = top->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    top->setPalette(pal);

    m_qno = new QLabel(top);
    m_qno->setObjectName(u"tilQno"_s);
    QFont big(u"Arial Black"_s);
    big.setPixelSize(24);
    big.setBold(true);
    m_qno->setFont(big);
    QPalette numberPal = m_qno->palette();
    // The number is drawn in the palette's link colour.
    numberPal.setColor(QPalette::WindowText, numberPal.color(QPalette::Link));
    m_qno->setPalette(numberPal);
    m_qno->setMinimumWidth(64);
    m_qno->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_name = new QLineEdit(top);
    m_name->setObjectName(u"tiedQName"_s);
    m_name->setMaxLength(20);
    m_name->setMaximumWidth(180);
    m_title = new QLineEdit(top);
    m_title->setObjectName(u"tiedQTitle"_s);
    m_askIf = new QLineEdit(top);
    m_askIf->setObjectName(u"tiedAskIf"_s);

    auto* fields = new QFormLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(3);
    fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    fields->addRow(u"Q Name"_s, m_name);
    fields->addRow(u"Q Title:"_s, m_title);
    fields->addRow(u"AskIf: "_s, m_askIf);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(6, 4, 6, 4);
    topLayout->setSpacing(10);
    topLayout->addWidget(m_qno, 0, Qt::AlignTop);
    topLayout->addLayout(fields, 1);

    auto* group = new QGroupBox(u" Question Text"_s, this);
    group->setObjectName(u"gbQText"_s);
    QFont bold = group->font();
    bold.setBold(true);
    group->setFont(bold);
    m_text = new QPlainTextEdit(group);
    m_text->setObjectName(u"timmQText"_s);
    // The caption is bold; the text typed below it is not.
    QFont plain = m_text->font();
    plain.setBold(false);
    m_text->setFont(plain);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(4, 4, 4, 4);
    groupLayout->addWidget(m_text);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(top);
    layout->addWidget(group, 1);

    // Each control is bound to the property of the same name on the editor, and the binder's load,
    // store and storeAll all work through these pairs.
    m_binder->bind(m_name, u"QName"_s);
    m_binder->bind(m_title, u"QTitle"_s);
    m_binder->bind(m_askIf, u"AskIf"_s);
    m_binder->bind(m_text, u"QText"_s);
    // The frame filters key events on all four controls so that eventFilter can catch the store
    // keys in whichever one has focus.
    for (QWidget* w : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_title),
                       static_cast<QWidget*>(m_askIf), static_cast<QWidget*>(m_text)})
        w->installEventFilter(this);

    // Leaving the program for another one must not lose a typed text.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        // Storing is skipped when no question is current, which is the same guard commit applies.
        if (s != Qt::ApplicationActive && CQ()) commit();
    });
}

void TfrQHead::setCQ(TQuestion* item) {
    TzrFrame::setCQ(item);
    // The base class must take the item first, because load reads CQ() to decide whether to show a
    // number.
    load();
}

void TfrQHead::load() {
    m_binder->load();
    // The number comes from the editor's QNumber property rather than from the item, and the label
    // is blank when there is no current question.
    m_qno->setText(CQ() ? QString::number(m_binder->source()->property("QNumber").toInt())
                        : QString());
}

bool TfrQHead::commit() {
    // Having no question counts as success with nothing stored. In every shown path the method
    // returns true.
    if (!CQ()) return true;
    m_binder->storeAll();
    return true;
}

bool TfrQHead::eventFilter(QObject* watched, QEvent* event) {
    // F3 is also the main form's Save short-cut, which arrives as a
    // short-cut override before any key press: store on either.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        if (isStoreKey(*static_cast<QKeyEvent*>(event)) && CQ())
            m_binder->store(static_cast<QWidget*>(watched));
    }
    // The event is always passed on and never eaten, so the key still reaches the control and any
    // short-cut behind it.
    return TzrFrame::eventFilter(watched, event);
}

} // namespace zerol
