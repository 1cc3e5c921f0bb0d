// A glyph from its distance field. v_values: the factor and the sum that turn a texel into coverage.

void main() {
    o_colour = v_colour * clamp(0.5 + texture(u_texture, v_uv).r * v_values.x + v_values.y, 0.0, 1.0);
}
