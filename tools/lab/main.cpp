/*
 * Passes the arguments, without the program name, to Command::Run, whose result becomes the exit
 * code.
 */
#include "Command.h"

int main(int count, char** words) {
    return glyph::Command::Run({words + 1, words + count});
}
