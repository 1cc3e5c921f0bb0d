// The rows of a co-op game: the board that both players build on, and a hand for each of them.
#pragma once

#include "board/groups/CardGroupVisualizer.h"

namespace glyph {

class PlayerNamePlate;

class SharedGroupVisualizer : public CardGroupVisualizer {
public:
    SharedGroupVisualizer() { m_headSide = -1; }

    std::string GetDescriptionText() const override;
    bool GetShouldHideDescriptionText() const override;

    std::string m_speechOverrideText;
};

// Has the board's creature speak up when a word is spelled here, where it scores nothing.
class HandGroupVisualizer : public CardGroupVisualizer {
public:
    static void Describe(ComponentTable<HandGroupVisualizer>& table);

    HandGroupVisualizer() {
        m_headSide = 0;
        m_hasDropGlow = false;
    }

    void Initialize(std::shared_ptr<CardGroup> group) override;

private:
    void OnUpdate() override;

    Handle<PlayerNamePlate> m_playerNamePlate;
};

} // namespace glyph
