#pragma once
// The questionnaire-wide map of code frames by id, kept sorted by id and
// owning its frames.

#include "model/code_frame.h"

#include <functional>
#include <map>
#include <memory>

namespace zerol {

class TCodeFrames {
public:
    using ChangeHook = std::function<void(TCodeFrame&)>;
    // Sorted by id. Ids are unique except after a renumbering that left
    // frames without an item: those all share id 0.
    using Map = std::multimap<std::int32_t, std::unique_ptr<TCodeFrame>>;

    TCodeFrames() = default;
    TCodeFrames(const TCodeFrames&) = delete;
    TCodeFrames& operator=(const TCodeFrames&) = delete;

    // The frame stored under id, or nullptr.
    TCodeFrame* find(std::int32_t id) const;
    // Stores frame under id unless a frame is stored there already; the
    // frame kept under id is the result (the given one is freed otherwise).
    TCodeFrame* add(std::int32_t id, std::unique_ptr<TCodeFrame> frame);
    // The frame of id (created empty and stored when absent) gets a copy of
    // lines, options included; then the change hook runs with it.
    TCodeFrame& setFrame(std::int32_t id, const StringList& lines);

    int count() const { return static_cast<int>(m_frames.size()); }
    bool empty() const { return m_frames.empty(); }
    Map::const_iterator begin() const { return m_frames.begin(); }
    Map::const_iterator end() const { return m_frames.end(); }
    void clear() { m_frames.clear(); }
    // Exchanges the frames (not the change hook) with other.
    void swap(TCodeFrames& other) noexcept { m_frames.swap(other.m_frames); }

    // Every key k and its frame's id become newId(k); the order is rebuilt.
    void remapIds(const std::function<std::int32_t(std::int32_t)>& newId);

    // Every frame in id order: project_id := pid, then one row per line.
    void saveTo(const std::string& pid, MemTable& codeFrames);

    ChangeHook changeHook;

private:
    Map m_frames;
};

} // namespace zerol
