// Every test program runs headless and silent, whatever the machine has, unless the caller
// chose drivers of its own.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
#if defined(__SANITIZE_ADDRESS__)
    // The software GL driver's drawing threads, met by the leak checker's scan at exit, can
    // crash it; under the sanitizers the driver draws in the test's own thread.
    ::setenv("LP_NUM_THREADS", "0", 0);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
