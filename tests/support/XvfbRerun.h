#pragma once
// Tests that need a display: with one they run directly; without one a test of their own runs them again
// in a child process under xvfb-run (Mesa's software renderer), which sets `childFlag` in its environment.

#include <string>

namespace wb::testing {

/// A display to open windows on.
bool haveDisplay();
/// Whether xvfb-run is installed.
bool haveXvfbRun();
/// Runs this test binary again under xvfb-run with `childFlag`=1 set and the gtest filter; returns its exit
/// status and puts what it printed in `output`.
int rerunUnderXvfb(const char* childFlag, const std::string& gtestFilter, std::string& output);

} // namespace wb::testing
