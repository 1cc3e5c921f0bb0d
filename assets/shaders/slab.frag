// A rounded box with a rim of the second colour. All lengths are in pixels.
// v_uv: the place, from the centre. v_values: half the width and height, the radius, and 1 / the edge's softness.
// v_local: the rim's width all round, and how much wider it is at the bottom.

float Cover(vec2 place, vec2 halfSize, float radius) {
    vec2 corner = abs(place) - halfSize + radius;
    float outside = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - radius;
    return clamp(0.5 - outside * v_values.w, 0.0, 1.0);
}

void main() {
    vec2 lift = vec2(0.0, v_local.y * 0.5);
    float whole = Cover(v_uv, v_values.xy, v_values.z);
    float face = min(whole, Cover(v_uv - lift, v_values.xy - v_local.x - lift, max(v_values.z - v_local.x, 0.0)));
    vec4 colour = v_colour * face + v_colourTwo * (whole - face);
    // A soft edge eases out, where a sharp one is plain coverage.
    o_colour = colour * mix(whole * (3.0 - 2.0 * whole), 1.0, step(1.0, v_values.w));
}
