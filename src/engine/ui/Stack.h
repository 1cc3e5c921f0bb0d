// Rows and columns: children one after another, each as large as it asks, sharing out what is left or lacking.
#pragma once

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace glyph {

NAMED_ENUM(StackDirection, ROW, COLUMN);
// Where the room goes that no child grows into.
NAMED_ENUM(Justification, START, CENTRE, END, BETWEEN);

class Stack : public LayoutGroup {
public:
    static void Describe(ComponentTable<Stack>& table);

protected:
    explicit Stack(StackDirection direction) : m_direction(direction) {}

private:
    SizeRange MeasureItemsWidth(const Items& items) const override;
    SizeRange MeasureItemsHeight(const Items& items, float width) const override;
    std::vector<Rect> PlaceItems(const Items& items, Vec2 size) const override;

    int GetAxis() const { return m_direction == StackDirection::ROW ? HORIZONTAL : VERTICAL; }
    Alignment GetAlignment(const Node& item) const;
    SizeRange Combine(const Items& items, const std::vector<SizeRange>& ranges, int axis) const;
    std::vector<float> Share(const Items& items, const std::vector<SizeRange>& ranges, int axis, float room) const;
    void Justify(std::vector<Rect>& boxes, float room) const;

    StackDirection m_direction;
    Justification m_justification = Justification::START;
    // Across the direction. Left open, a column stretches its children and a row centres them.
    std::optional<Alignment> m_alignment;
};

class Row : public Stack {
public:
    Row() : Stack(StackDirection::ROW) {}
};

class Column : public Stack {
public:
    Column() : Stack(StackDirection::COLUMN) {}
};

} // namespace glyph
