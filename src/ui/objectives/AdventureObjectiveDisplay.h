// One objective of an adventure level or a daily chapter: its stars, the best so far against the target, and a hint.
#pragma once

#include "engine/math/Curve.h"
#include "engine/scene/Node.h"
#include "rules/records/ChallengeData.h"
#include "rules/words/StateWord.h"

namespace glyph {

class Animator;
class Image;
class Label;

struct Objective {
    StatType m_statType;
    // What the solver reached, and with which line-up.
    int64_t m_maxValue;
    StateWord m_bestCombination;
    std::string m_hintWord;
};

class AdventureObjectiveDisplay : public Component {
public:
    static void Describe(ComponentTable<AdventureObjectiveDisplay>& table);

    // The mode's name begins its analytics events.
    void Initialize(Objective objective, int maxStars, int earnedStars, std::string_view modeName);
    // Neither the stars nor the best ever fall.
    void UpdateProgress(int64_t newProgress);

    StatType GetStatType() const { return m_objective.m_statType; }
    int GetMaxStars() const { return static_cast<int>(m_stars.size()); }
    int GetEarnedStars() const { return m_earnedStars; }
    // As rich text.
    std::string GetBestCombination() const;

private:
    void SetBestProgress(int64_t progress);
    void SetEarnedStars(int stars);
    void ShowHint();
    void ShowFullHint(bool wasPaidFor);
    std::function<void(bool)> GetFullHintOffer();

    // The one whose hint the speech bubble showed last.
    static inline Handle<AdventureObjectiveDisplay> s_hinting;

    Handle<Label> m_titleText;
    Handle<Label> m_progressText;
    Handle<Image> m_challengeIcon;
    Handle<Node> m_starParent;
    // From the share of the target reached to the share of the stars earned.
    Curve m_starCurve;

    Objective m_objective{};
    std::string m_modeName;
    std::vector<Handle<Animator>> m_stars;
    int64_t m_bestProgress = 0;
    int m_earnedStars = 0;
    bool m_hasFullHint = false;
};

} // namespace glyph
