#pragma once
// The printed questionnaire: the questionnaire written into a document.

namespace zerol {

class DocumentSink;
class TQuestionnaire;

// A title paragraph in style "Appendix" (the questionnaire's title and two
// paragraph breaks), then every item in list order writes itself.
void writeQuestionnaireDocument(const TQuestionnaire& qnnr, DocumentSink& document);

} // namespace zerol
