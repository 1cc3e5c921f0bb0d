// The one vertex shader. Quads arrive already in the pixels of their target.
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec4 a_colour;
layout(location = 4) in vec4 a_colourTwo;
layout(location = 5) in vec4 a_values;

uniform vec2 u_targetSize;

out vec2 v_uv;
out vec2 v_local;
out vec4 v_colour;
flat out vec4 v_colourTwo;
flat out vec4 v_values;

void main() {
    gl_Position = vec4(a_position / u_targetSize * 2.0 - 1.0, 0.0, 1.0);
    v_uv = a_uv;
    v_local = a_local;
    v_colour = a_colour;
    v_colourTwo = a_colourTwo;
    v_values = a_values;
}
