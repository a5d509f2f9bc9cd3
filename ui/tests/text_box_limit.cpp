// Prints the most characters a text box takes, for the tests that drive the real program from
// outside and must know where a paste is cut.
#include <cstdio>

#include "ui/form1_layout.h"

int main() { std::printf("%d\n", harusem::kTextBoxCharacterLimit); }
