/*
 * Writes the printed questionnaire into the document sink: a title paragraph first, then each item
 * in list order writes its own paragraphs.
 */
#include "model/questionnaire_document.h"

#include "model/document_sink.h"
#include "model/questionnaire.h"

namespace zerol {

void writeQuestionnaireDocument(const TQuestionnaire& qnnr, DocumentSink& document) {
    document.setParagraphStyle("Appendix");
    document.insertText(qnnr.title);
    document.insertParagraphBreak();
    document.insertParagraphBreak();
    for (int i = 0; i < qnnr.count(); ++i)
        qnnr.item(i).WriteToDocument(document);
}

} // namespace zerol
