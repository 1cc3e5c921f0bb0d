/*
 * Builds one tick per level under the node and colours it by whether that level is reached. The
 * node should hold nothing else, since Cleanup, with which Initialize begins, destroys all its
 * children.
 */
#include "ui/widgets/UpgradeTickParent.h"

#include "engine/render/Slab.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"

namespace glyph {

REGISTER_COMPONENT(UpgradeTickParent);

void UpgradeTickParent::Describe(ComponentTable<UpgradeTickParent>& table) {
    table.Field("unlitColour", &UpgradeTickParent::m_unlitColour);
}

void UpgradeTickParent::Initialize(int currentLevel, int maxLevel, std::span<const Colour> colours) {
    Cleanup();
    // The span must not point into m_colours itself, which is why SetCurrentLevel passes a copy.
    m_colours.assign(colours.begin(), colours.end());
    m_currentLevel = currentLevel;
    m_maxLevel = maxLevel;
    for (int level = 0; level < maxLevel; ++level) {
        m_ticks.emplace_back(Instantiate<Slab>("LevelTick", GetNode()));
        // With 3 colours, levels 0 to 4 take colours 0, 1, 2, 0, 1. The empty case avoids a modulo
        // by zero.
        m_ticks.back()->SetColour(GetTickColour(level, m_colours.empty() ? 0 : level % m_colours.size()));
    }
}

void UpgradeTickParent::Refresh() {
    for (int level = 0; Slab * tick : m_ticks) {
        // With 3 colours, levels 0 to 4 take 0, 1, 2, 2, 2. The inner max keeps an empty list from
        // wrapping below zero.
        tick->SetColour(GetTickColour(level, std::min<size_t>(level, std::max<size_t>(m_colours.size(), 1) - 1)));
        ++level;
    }
}

void UpgradeTickParent::Cleanup() {
    GetNode().DestroyChildren();
    m_ticks.clear();
}

const Colour& UpgradeTickParent::GetTickColour(int level, size_t colourIndex) const {
    // Without colours a reached level has nothing to be lit in.
    return level < m_currentLevel && colourIndex < m_colours.size() ? m_colours[colourIndex] : m_unlitColour;
}

} // namespace glyph
