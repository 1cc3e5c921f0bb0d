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
    while (std::ssize(m_ticks) < maxLevel)
        m_ticks.emplace_back(Instantiate<Slab>("LevelTick", GetNode()));

    for (int level = 0; level < std::ssize(m_ticks); ++level) {
        m_ticks[level]->GetNode().SetActive(level < maxLevel);
        m_ticks[level]->SetColour(level < currentLevel ? colours[std::min<size_t>(level, colours.size() - 1)]
                                                       : m_unlitColour);
    }
}

} // namespace glyph
