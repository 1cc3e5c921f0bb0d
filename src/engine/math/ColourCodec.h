// Lets tables hold colours, written as templates write them.
#pragma once

#include "core/JsonCodec.h"
#include "engine/math/Colour.h"

namespace glyph {

template <>
struct JsonCodec<Colour> {
    static Json Write(const Colour& colour, JsonForm) { return "#" + colour.ToHex(); }

    static void Read(const Json& json, Colour& colour, JsonForm) {
        try {
            colour = Colour::Parse(json.AsString());
        } catch (const std::invalid_argument& error) {
            json.Refuse(error.what());
        }
    }
};

} // namespace glyph
