// The tab of star objectives, in an adventure level and in a daily challenge. It lives for one game.
#pragma once

#include "rules/records/AdventureModeData.h"
#include "rules/records/DailyChallengeData.h"
#include "ui/hud/HudTab.h"

namespace glyph {

class AdventureObjectiveDisplay;
class AnimatedState;
class ChallengeDisplay_DailyChapters;
class MatchesContainer;
struct Objective;

class ObjectiveModePiece : public HudTab {
public:
    static void Describe(ComponentTable<ObjectiveModePiece>& table);

    // The one that the game calls for, or null.
    static ObjectiveModePiece* Load(const AnimatedState& view);

    // Joins the drawer, and opens on the objectives of the game as it stands.
    virtual void Begin(const AnimatedState& view) = 0;
    // For the step of matches that is about to be shown.
    virtual void UpdateStats(const AnimatedState& view, const MatchesContainer& matches);
    void SetChallengeScores(int64_t score, int64_t cascades, int64_t bestWordScore);

    ChallengeProgress GetStars() const;
    // How many more the level asks for. It may be negative.
    int GetRequiredStars() const;
    // What a tutorial points at when it talks of the level's objectives: the template's area for it, or else the list.
    Node* GetHintsTutorialArea() const {
        return m_hintsTutorialArea ? m_hintsTutorialArea.Get() : m_displayParent.Get();
    }

protected:
    explicit ObjectiveModePiece(std::string_view modeName) : HudTab(PRIORITY), m_modeName(modeName) {}

    // Takes away the rows, and makes the stars of those to come belong to that level or chapter.
    void SetPuzzle(std::shared_ptr<PuzzleModeData> puzzle);
    void AddObjective(Objective objective);
    void Open();

private:
    static constexpr float PRIORITY = 3;

    void UpdateProgress(StatType statType, int64_t value);

    std::string_view m_modeName;
    Handle<Node> m_displayParent;
    Handle<Node> m_hintsTutorialArea;
    std::vector<Handle<AdventureObjectiveDisplay>> m_adventureDisplays;
    std::shared_ptr<PuzzleModeData> m_puzzleData;
};

class AdventureModePiece : public ObjectiveModePiece {
public:
    AdventureModePiece() : ObjectiveModePiece("AdventureMode") {}

    void Begin(const AnimatedState& view) override;
};

class DailyModePiece : public ObjectiveModePiece {
public:
    static void Describe(ComponentTable<DailyModePiece>& table);

    DailyModePiece() : ObjectiveModePiece("DailyMode") {}

    void Begin(const AnimatedState& view) override;
    void UpdateStats(const AnimatedState& view, const MatchesContainer& matches) override;
    // Chapters count from 0.
    void ShowChapter(int index);

private:
    void ShowChapterRow(int chapterNumber);

    Handle<ChallengeDisplay_DailyChapters> m_chapterDisplay;
    std::shared_ptr<DailyChallengeData> m_dailyChallengeData;
    bool m_hasChapterRow = false;
};

} // namespace glyph
