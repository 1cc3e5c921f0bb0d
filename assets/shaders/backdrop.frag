// The wall, its tint and its vignette in one pass, since every pixel of the screen pays for it.
// v_colourTwo: the tint. v_values: x is the tint's strength, and y the extra light on a sample.

void main() {
    vec3 wall = SampleArt().rgb;
#ifdef RAINBOW
    vec3 tint = abs(fract((v_local.x - v_local.y) * 0.45 + u_time * 0.1 + vec3(0.0, 0.33, 0.67)) - 0.5) * 1.2 + 0.4;
#else
    vec3 tint = v_colourTwo.rgb;
#endif
    // Every tint is brought to one brightness, so that white text reads on all of them.
    float brightness = dot(wall, vec3(0.36, 0.5, 0.2));
    wall = mix(wall, tint * tint * (brightness / max(dot(tint * tint, vec3(0.3, 0.68, 0.14)), 0.05)), v_values.x * 1.6);

    vec2 fromMiddle = v_local - 0.5;
#ifdef SAMPLE
    vec2 corner = max(abs(fromMiddle) - 0.34, 0.0);
    float cover = clamp((0.16 - length(corner)) / fwidth(v_local.x), 0.0, 1.0);
    o_colour = vec4(wall * (1.0 + v_values.y), 1.0) * v_colour * cover;
#else
    o_colour = vec4(wall * (1.2 - 0.42 * v_local.y) * (1.0 - 0.3 * dot(fromMiddle, fromMiddle)), 1.0) * v_colour;
#endif
}
