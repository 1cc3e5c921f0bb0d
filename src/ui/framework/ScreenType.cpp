/*
 * Gives each screen type the layer it is drawn in, larger being nearer, from a table searched by
 * type. UIScreen's constructor passes the result on to UIElement.
 */
#include "ui/framework/ScreenType.h"

#include <algorithm>

namespace glyph {
namespace {

using enum ScreenType;

// Lies between HUD at 1 and NEWS at 11, so a type without an entry stands just behind NEWS.
constexpr float DEFAULT_LAYER = 10;

struct Layer {
    ScreenType m_type;
    float m_layer;
};

// From back to front.
constexpr Layer LAYERS[] = {
    {INPUT, 0},
    {GAME_INFO, 0.6f},
    {HUD, 1},
    {NEWS, 11},
    {DAILY_CHALLENGE, 15},
    {INTRO_SCREEN, 18},
    {STATS, 20},
    {LAST_TURN_REPLAY, 22},
    {FEED, 30},
    {BACK_CONFIRMATION, 40},
    {CREATE_ACCOUNT, 40},
    {FIND_FRIENDS, 40},
    {MODE_SELECT, 40},
    {END, 110},
    {HIGHLIGHT, 115},
    {DICTIONARY, 120},
    {SHOP, 120},
    {UNLOCK_POPUP, 130},
    {PAUSE, 140},
    {SETTINGS, 150},
    {WORD_SUGGESTIONS, 150},
    {CREDITS, 155},
    {AD, 220},
    {LOAD, 510},
    {NEW_UPDATE, 9000},
    {FORCE_UPDATE, 9999},
};

} // namespace

// SHOP gives 120, for example.
float GetLayerOf(ScreenType type) {
    const auto entry = std::ranges::find(LAYERS, type, &Layer::m_type);
    return entry != std::end(LAYERS) ? entry->m_layer : DEFAULT_LAYER;
}

} // namespace glyph
