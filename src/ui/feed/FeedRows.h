// The rows that lead somewhere without asking the server. Those of co-op games are in ui/coop/GameRows.h.
#pragma once

#include "ui/feed/FeedEntry.h"

namespace glyph {

class State;

// Counts as completed once it has been pressed.
class FeedEntry_DisplayScreen : public FeedEntry {
    void OnClick() override;
};

class FeedEntry_OpenLink : public FeedEntry {
    void OnClick() override;
};

class FeedEntry_PlayPuzzle : public FeedEntry {
    void OnClick() override;
};

// Resumes the single-player game of its mode, or begins one. It is never completed.
class FeedEntry_OpenScene : public FeedEntry {
public:
    void Initialize(const FeedData& data, std::string id, bool completed) override;
    // Says how the unfinished game stands. Null when there is none.
    void UpdateData(const State* state);

private:
    void OnClick() override;
};

} // namespace glyph
