// Three ways to bend the layout's usual rules.
#pragma once

#include "engine/ui/Stack.h"

namespace glyph {

// A row that places its children once each time it is enabled, and after that only while it is arranging. A clip turns
// that off to have the children to itself.
class AnimatableHorizontalLayoutGroup : public Row {
public:
    static void Describe(ComponentTable<AnimatableHorizontalLayoutGroup>& table);

    void SetIsArranging(bool isArranging);
    bool GetIsArranging() const override { return GetIsEnabled() && (m_isArranging || m_isFresh); }

private:
    void OnEnable() override;
    void OnEndOfFrame() override { m_isFresh = false; }

    bool m_isArranging = true;
    bool m_isFresh = false;
};

// Makes its node at least as tall as its children's heights put together.
class CustomSizeFitter : public Component {
public:
    static void Describe(ComponentTable<CustomSizeFitter>& table);

    // Only the first call counts. The active fitters further down go first.
    void Initialize();

private:
    // Whether the node's own height is added.
    bool m_useOriginalSize = true;
    bool m_initialized = false;
};

// Limits its node's width in landscape.
class MaxSizeLayoutElement : public Component {
public:
    static void Describe(ComponentTable<MaxSizeLayoutElement>& table);

private:
    void OnCreate() override;

    float m_maxWidth = 440;
};

} // namespace glyph
