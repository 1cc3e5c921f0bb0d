// A part of a card. Its art is a recipe rather than a picture: red stands for the card's colour, green for its second
// colour, blue for white, and black for a deep shade of the first.
// v_values: x greys a disabled card out, y tears a glitch card, and z marks the lip.

float Twinkle(vec2 place, float phase) {
    vec2 ray = abs(v_local - place) * 4.5;
    return clamp((abs(fract(u_time * 0.45 + phase) - 0.5) * 1.2 + 0.4 - sqrt(ray.x) - sqrt(ray.y)) * 8.0, 0.0, 1.0);
}

// The colour with its hue turned by an angle, never so dark that a letter is lost on it. A grey starts from the hue of
// the second colour.
vec3 TurnHue(vec3 colour, vec3 second, float angle) {
    vec3 chroma = colour + 0.15 * second + vec3(0.01, 0.0, 0.0);
    chroma -= dot(chroma, vec3(1.0 / 3.0));
    chroma = chroma * cos(angle) + (chroma.gbr - chroma.brg) * 0.577 * sin(angle);
    float low = min(chroma.r, min(chroma.g, chroma.b));
    vec3 hue = (chroma - low) / max(max(chroma.r, max(chroma.g, chroma.b)) - low, 0.001);
    float paleness = 0.2 + 0.5 * min(colour.r, min(colour.g, colour.b));
    paleness = max(paleness, 0.66 - 0.55 * dot(hue, vec3(0.3, 0.59, 0.11)));
    return mix(hue, vec3(1.0), paleness) * (1.0 - 0.28 * v_values.z);
}

void main() {
    float noise = fract(floor(v_local.y * 11.0) * 0.618 * (1.0 + mod(floor(u_time * 7.0), 13.0)) + 0.3);
    float tear = v_values.y * (step(0.8, noise) - step(noise, 0.16));
    vec2 slip = vec2(tear * 0.05 * dFdx(v_uv.x) / dFdx(v_local.x), 0.0);
    vec4 art = texture(u_texture, v_uv + (tear == 0.0 ? vec2(0.0) : slip), -0.4);

    float opacity = max(v_colour.a, 0.001);
    vec3 body = v_colour.rgb / opacity;
    vec3 accent = v_colourTwo.rgb / opacity;
    float slope = 0.62 * (1.0 - v_local.y) + 0.38 * v_local.x;
#ifdef GRADIENT
    float along = clamp(slope * 1.5 - 0.25, 0.0, 1.0);
#ifdef STEPPED_GRADIENT
    // Bands need more of the spectrum than a fade does to tell them apart.
    float band = along * 4.99;
    along = min((floor(band) + smoothstep(0.9, 1.0, fract(band))) / 4.0, 1.0) * 1.6;
#endif
    body = mix(body, TurnHue(body, accent, along * 2.3), min(0.25 + along * 2.5, 1.0));
    accent = mix(body, vec3(1.0), 0.6);
#endif
    body = mix(body, tear > 0.0 ? vec3(0.3, 0.95, 0.9) : vec3(1.0, 0.5, 0.85), abs(tear) * 0.7);

    vec3 shade = body * body * vec3(0.52, 0.46, 0.6);
    vec3 colour = body * art.r + accent * art.g + art.b + shade * max(art.a - art.r - art.g - art.b, 0.0);
#ifdef SHINY
    // A pearly foil, a band of light that runs along the row, and two glints.
    vec3 foil = abs(fract(slope * 1.3 - u_time * 0.12 + vec3(0.0, 0.33, 0.67)) - 0.5) * 2.0;
    colour *= 0.9 + 0.2 * foil;
    float sweep = fract(u_time * 0.35 - (gl_FragCoord.x - 0.5 * gl_FragCoord.y) / u_targetSize.x * 0.3);
    float light = 0.65 * clamp(1.4 - abs(sweep - 0.5) * 60.0, 0.0, 1.0);
    float glint = max(Twinkle(vec2(0.2, 0.76), 0.0), Twinkle(vec2(0.82, 0.55), 0.35));
    colour = mix(colour, vec3(art.a), max(light, glint));
#endif
    colour = mix(colour, dot(colour, vec3(0.3, 0.59, 0.11)) * vec3(0.72, 0.7, 0.84), v_values.x);
    o_colour = vec4(min(colour, art.a), art.a) * v_colour.a;
}
