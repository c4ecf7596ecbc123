/*
 * Returns exit code 0 at once and ignores its arguments.
 */
#include "Main.h"

int Main::run(int, char**) { return 0; }
