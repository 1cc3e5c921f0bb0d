void main() {
    o_colour = SampleArt() * v_colour;
}
