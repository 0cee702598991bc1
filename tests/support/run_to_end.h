// Runs the game binary (TOVANIX_BIN) as a child process to its end, standard error captured: for tests of how
// the program starts and stops, where the automation protocol (child_game.h) is not in reach.
#pragma once

#include <string>
#include <vector>

namespace tvx::test {

struct ProcessEnd {
    bool exited = false;  // false: it was still running at the deadline and was killed
    int code = -1;        // exit status, or 128 + the signal that ended it
    std::string err;      // what it wrote on standard error
};

// `env` entries "NAME=value" are set in the child and entries "NAME" (no '=') are unset; standard input and
// output are /dev/null. A child still running after `seconds` is killed.
ProcessEnd runToEnd(const std::vector<std::string>& args, const std::vector<std::string>& env = {}, int seconds = 300);

}  // namespace tvx::test
