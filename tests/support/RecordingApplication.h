#pragma once
// The application as tests see it: a quit is recorded instead of ending the process.

#include "platform/Application.h"

namespace test_support {

class RecordingApplication final : public platform::Application {
  public:
    void quit(int exitCode) override {
        quitting_ = true;
        exitCode_ = exitCode;
    }
    bool quitting() const override { return quitting_; }
    int exitCode() const override { return exitCode_; }

  private:
    bool quitting_ = false;
    int exitCode_ = 0;
};

}  // namespace test_support
