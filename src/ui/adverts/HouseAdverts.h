// The desktop's advert network: a short full-screen card about the game itself, with a countdown.
#pragma once

#include "core/Enum.h"
#include "core/Service.h"
#include "engine/scene/MonoSingleton.h"
#include "platform/AdNetwork.h"

namespace glyph {

class Label;

// FAILING reports an error when it is asked to play, and SILENT does nothing at all.
NAMED_ENUM(AdSupply, AVAILABLE, UNAVAILABLE, FAILING, SILENT);

class HouseAdverts final : public MonoSingleton<HouseAdverts>, public AdNetwork {
public:
    static void Describe(ComponentTable<HouseAdverts>& table);

    void Initialize(bool) override { m_isInitialized = true; }
    void SetUserId(std::string_view userId) override { m_userId = userId; }
    const std::string& GetUserId() const { return m_userId; }
    void SetPaused(bool isPaused) override { m_isPaused = isPaused; }
    bool GetIsAvailable() const override { return m_isInitialized && m_supply != AdSupply::UNAVAILABLE; }
    bool GetIsCapped(std::string_view) const override { return false; }
    void ShowRewardedVideo(std::string_view placement) override;

    AdSupply m_supply = AdSupply::AVAILABLE;

private:
    void OnCreate() override;
    Routine Play(std::string placement);

    Service<AdNetwork> m_offer{*this};
    Handle<Node> m_card;
    Handle<Label> m_countdown;
    // One is shown at a time, each in its turn.
    std::vector<Handle<Node>> m_pitches;
    size_t m_shownCount = 0;
    std::string m_userId;
    bool m_isInitialized = false;
    bool m_isPaused = false;
};

} // namespace glyph
