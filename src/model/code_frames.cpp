/*
 * Keeps the questionnaire's code frames in a multimap sorted by id and owning them. Frames are
 * added once per id, get their lines replaced through setFrame, are renumbered by remapIds and are
 * saved in id order. The change hook, if set, runs after every setFrame.
 */
#include "model/code_frames.h"

namespace zerol {

TCodeFrame* TCodeFrames::find(std::int32_t id) const {
    auto it = m_frames.find(id);
    return it == m_frames.end() ? nullptr : it->second.get();
}

TCodeFrame* TCodeFrames::add(std::int32_t id, std::unique_ptr<TCodeFrame> frame) {
    // The frame already stored wins; the unique_ptr passed in is destroyed when this returns.
    if (TCodeFrame* kept = find(id)) return kept;
    return m_frames.emplace(id, std::move(frame))->second.get();
}

TCodeFrame& TCodeFrames::setFrame(std::int32_t id, const StringList& lines) {
    TCodeFrame* frame = find(id);
    if (!frame) frame = add(id, std::make_unique<TCodeFrame>(id));
    // Only the StringList part is assigned, so the frame keeps its id, project_id and labels.
    frame->StringList::operator=(lines);
    if (changeHook) changeHook(*frame);
    return *frame;
}

void TCodeFrames::remapIds(const std::function<std::int32_t(std::int32_t)>& newId) {
    Map remapped;
    for (auto& [key, frame] : m_frames) {
        std::int32_t id = newId(key);
        frame->id = id;
        // Hinting at the end is cheap when newId keeps the order; the multimap accepts several
        // keys that map to the same id, such as 0.
        remapped.emplace_hint(remapped.end(), id, std::move(frame));
    }
    // The old map now holds only moved-from pointers and is discarded.
    m_frames = std::move(remapped);
}

void TCodeFrames::saveTo(const std::string& pid, MemTable& codeFrames) {
    CodeFrameWriter writer(codeFrames);
    for (auto& [key, frame] : m_frames) {
        frame->project_id = pid;
        frame->saveTo(writer);
    }
}

} // namespace zerol
