#pragma once
// A code frame: the ordered code=caption lines of an item's answers (its
// code frame, id = item number) or of its battery rows (its battery,
// id = -item number). A line may carry the code's options (TCodeItem).

#include "base/mem_table.h"
#include "base/string_list.h"
#include "model/code_item.h"
#include "model/tables.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zerol {

// Codes that print with ") " whatever separator a list uses.
const std::vector<std::int32_t>& SpecialCodes();

class TCodeFrame : public StringList {
public:
    explicit TCodeFrame(std::int32_t id = 0) : id(id) {}
    // Copies lines, options and id; the labels table is not copied.
    TCodeFrame(const TCodeFrame& other);
    TCodeFrame& operator=(const TCodeFrame& other);
    ~TCodeFrame() override;

    std::int32_t id;
    std::string project_id;
    // Names of the data variables this frame labels (syntax-file writing).
    std::vector<std::string> variableNames;

    // The code of line i; ConvertError when its name is not an integer.
    std::int32_t codeAt(int i) const;
    // The same, -1 for a name that is not an integer.
    std::int32_t codeAtDef(int i) const;
    // The caption of line i.
    std::string getData(int i) const { return valueFromIndex(i); }
    int indexOfCode(std::int32_t code) const;
    std::string getTextOfCode(std::int32_t code) const;
    std::string getTextOfCode(std::string_view code) const;
    int addCode(std::int32_t code, std::string_view caption);
    // The options of line i, or nullptr.
    TCodeItem* codeItem(int i) const;

    // Value labels: one line per code ("%s   \"%s\"\r\n"), then one per row
    // of labels().
    std::string getValLab() const;
    // The frame as a page-script array ("[{code:1, caption:\"Yes\"},...]").
    std::string CFDefs() const;
    // One line per code: tab, code, separator (") " for special codes),
    // caption, CR LF; empty for an empty frame.
    std::string PrintText(std::string_view separator = ".") const;
    // "5: " for frame 5.
    std::string CFNodeText() const;

    // Gives every line an option record and reads its options; records are
    // matched by (frame id, code), so a battery's codes use the negative id.
    void loadOptions(const CodeOptionIndex& codeOptions);
    // Writes the options of every line that has some.
    void saveOptions(CodeOptionWriter& codeOptions);
    // One code-frame row per line (Project_id, QNumber, Ord, Code, RText).
    void saveTo(CodeFrameWriter& codeFrames) const;
    // ConvertError naming the frame and the line when a line's name is not
    // a code; lets a save refuse before it writes anything.
    void checkCodes() const;

    // Extra code labels ("rCode", "rText") read from the server for the
    // syntax file; created on first use.
    MemTable& labels();
    bool hasLabels() const { return m_labels != nullptr; }

private:
    std::unique_ptr<MemTable> m_labels;
};

// The codes or elements an item shows on a page.
class TCodeList : public TCodeFrame {
public:
    using TCodeFrame::TCodeFrame;
};

} // namespace zerol
