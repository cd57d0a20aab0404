#pragma once
// The questionnaire of one project: its items in list order, the map of all
// their code frames, and the settings item stored as row number 0.

#include "model/code_frames.h"
#include "model/question.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zerol {

class IZREdit;
class MemTable;

class TQuestionnaire {
public:
    explicit TQuestionnaire(std::string projectId, std::shared_ptr<IZREdit> server = nullptr);
    ~TQuestionnaire();
    TQuestionnaire(const TQuestionnaire&) = delete;
    TQuestionnaire& operator=(const TQuestionnaire&) = delete;

    // --- The item list
    int count() const { return static_cast<int>(m_items.size()); }
    TQuestion& item(int i) const { return *m_items.at(static_cast<std::size_t>(i)); }
    TQuestion& operator[](int i) const { return item(i); }
    // The item sets SharedFrames to this questionnaire's frames; it is
    // appended. The result is the item.
    TQuestion& Add(std::unique_ptr<TQuestion> item);
    // Takes the item out of the list (nullptr when it is not in it).
    std::unique_ptr<TQuestion> take(const TQuestion* item);
    int indexOf(const TQuestion* item) const;
    // The first item with that number, or nullptr.
    TQuestion* findNumber(std::int32_t qnumber) const;
    // The largest item number; 0 for an empty list.
    std::int32_t maxNumber() const;
    // Puts the items in the given order, which must hold every item of the
    // list exactly once (Error otherwise, and the order stays).
    void reorder(const std::vector<TQuestion*>& order);
    void clear();

    // --- Loading and saving

    // Reads the items from the question-definition rows, starting at the
    // row numbered 0 and following the tree links (a flat load when there
    // is no row 0). A link to an item already read ends the load. On an
    // error (a missing column) the questionnaire stays as it was.
    void load(MemTable& qdef, MemTable* codeOptions);
    // Reads every row in order: numbers above 0 are items, a row numbered
    // 0 or below is read into the item before it (skipped before any item).
    void flatLoad(MemTable& qdef, MemTable* codeOptions);
    // Replaces the rows of the given tables (a table without fields gets the
    // standard ones): the code frames, one row per item in list order, the
    // settings row last. Nothing happens without qdef. ConvertError, before
    // any table changes, when a code frame holds a line that is not a code.
    void save(MemTable* qdef, MemTable* codeFrames, MemTable* codeOptions);

    // Numbers the items 1, 2, 3, ... in list order; labels, texts, options,
    // valid-code lists, frame links, block partners and frame ids follow.
    // Tree links and Ord are left to writeTreeLinks.
    void renumber();
    // Ord, Parent, First_Child, Next_Sibling from the list order (a block
    // start's children run up to its block end); a block start's option
    // BlockEndOrder := its block end's Ord (its own Ord when it is empty),
    // and its block end's Flags := the block's kind.
    void writeTreeLinks();

    // --- State
    std::unique_ptr<TQuestion> QnnrDefaults;
    std::string projectId;
    std::string title;
    std::shared_ptr<IZREdit> server;
    TCodeFrames frames;
    // Progress texts of long operations.
    std::function<void(const std::string&)> progress;
    // The project's survey languages (kept for the language editor).
    std::vector<std::string> languages;

private:
    // The settings item and the items read outside the frame map: they
    // write their own frames.
    std::vector<const TQuestion*> ownFramesHolders() const;

    std::vector<std::unique_ptr<TQuestion>> m_items;
};

// The text with every reference "#n" to an item number n (0 <= n < map
// size) replaced by "#" + map[n]. Anything else stays exactly as written:
// "#@", "#name", "#*", runs that mix digits and "*", numbers outside the map.
std::string remapReferences(std::string_view text, const std::vector<std::int32_t>& map);

} // namespace zerol
