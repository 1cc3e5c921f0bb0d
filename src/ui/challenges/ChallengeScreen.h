// Every challenge ladder, with the player's place on it.
#pragma once

#include "engine/math/Colour.h"
#include "ui/framework/UIScreen.h"

namespace glyph {

class ChallengeDisplay;
class Label;

class ChallengeScreen : public UIScreen {
public:
    static void Describe(ComponentTable<ChallengeScreen>& table);

    ChallengeScreen() : UIScreen(ScreenType::CHALLENGE) {}

    void OnFocus() override;

private:
    Handle<Node> m_challengeParent;
    Handle<Label> m_challengeCountText;
    // One for each ladder, in the table's order, made at the first showing.
    std::vector<Handle<ChallengeDisplay>> m_challengeDisplays;
    // Taken by the ladders' emblems in turn.
    std::vector<Colour> m_emblemColours;
};

} // namespace glyph
