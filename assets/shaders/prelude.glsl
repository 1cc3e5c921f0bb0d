// Goes before every fragment shader. All colours, in and out, are multiplied by their alpha.
precision highp float;

uniform sampler2D u_texture;
uniform vec2 u_targetSize;
// Real seconds.
uniform float u_time;

in vec2 v_uv;
// For an image, the place within its rectangle, from 0 to 1.
in vec2 v_local;
in vec4 v_colour;
flat in vec4 v_colourTwo;
flat in vec4 v_values;

out vec4 o_colour;

// Leans towards the larger mipmap, which keeps art sharp between two sizes.
vec4 SampleArt() {
    return texture(u_texture, v_uv, -0.4);
}
