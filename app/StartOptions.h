#pragma once
// The two options the program answers itself, before Qt starts (so without a display):
// --help and --version print their text on standard output and the program exits 0.
// Every other argument is Qt's (such as -platform offscreen).

namespace velmora {

// Returns true when an argument was --help or --version and its text was printed.
bool AnswerStartOption(int argc, char** argv);

}  // namespace velmora
