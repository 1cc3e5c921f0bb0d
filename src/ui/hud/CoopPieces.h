// The labels of a co-op game: whom it is played with, or that it is only being watched.
#pragma once

#include "ui/framework/UIElement.h"

namespace glyph {

class Label;

class MultiplayerNamePiece : public UIPiece {
public:
    static void Describe(ComponentTable<MultiplayerNamePiece>& table);

    MultiplayerNamePiece() : UIPiece(LAYER) {}

    void Reset() override;

private:
    static constexpr float LAYER = 2;

    Handle<Label> m_text;
};

// Pressing it opens and closes its description.
class SpectatorVisualPiece : public UIPiece {
public:
    static void Describe(ComponentTable<SpectatorVisualPiece>& table);

    SpectatorVisualPiece() : UIPiece(LAYER) {}

    void Reset() override { m_description->SetActive(false); }

private:
    static constexpr float LAYER = 9;

    void OnClick() { m_description->SetActive(!m_description->GetIsActive()); }

    Handle<Node> m_description;
};

} // namespace glyph
