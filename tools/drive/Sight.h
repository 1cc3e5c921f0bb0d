// What a player could see and reach at this moment.
#pragma once

#include "engine/scene/Node.h"

namespace glyph {

class Driver;
class Label;

// Every active node that is not faded out, from the back to the front.
std::vector<Node*> GetShownNodes();
// Its middle in pixels, whether it is in the interface or on the board.
Vec2 GetScreenPosition(const Node& node);
// Its middle is on the display, and not scrolled away.
bool GetIsInView(const Node& node);

// As far as it has been revealed, on one line and with no tags.
std::string GetShownText(const Label& label);
std::vector<std::string> GetVisibleTexts();
// Those texts, one a line after "On screen:", for a failure to show.
std::string DescribeScreen();
// Some visible text holds this.
bool GetIsOnScreen(std::string_view text);

// Of the targets that Reach takes but places on the display, the front-most that a finger could land on now. It may
// turn the wheel towards one that is scrolled away, for the next frame.
Node* FindReachable(std::string_view target);
// Waits until a finger could land on the target, scrolling to it if need be, and gives the place. A target is a label's
// whole text, a node's name or path, or shares of the display: "@0.5,0.25". Of several, the front-most counts.
Vec2 Reach(Driver& driver, std::string_view target);

} // namespace glyph
