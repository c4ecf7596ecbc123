#pragma once
// The native entry object: parses the command line, opens the window (or the headless
// frame), installs the device services and runs the one-thread loop.

class Main {
public:
    static int run(int argc, char** argv);
};
