// The monkey (--headless --monkey N --seed S): a tester's run mode that plays N seeded random events over
// the whole game, the way a small child hammers a tablet, and holds the game to MonkeyChecks after every
// display frame. The same seed plays the same run again.
#pragma once
#include <cstdio>

#include "runtime/options.h"

// Plays opts.monkey events on the headless game, restarting it on the same data folder whenever a session
// ends (the exit question's "yes", or the system ending the app). Without --data-dir the run gets a fresh
// temporary folder (kept only when a check breaks), so a tester's own progress is never touched; without
// --seed it picks one and prints it. Prints to `out` the seed, then the first broken check (returns 1) or
// what was run (returns 0).
int runMonkey(const tvx::Options& opts, std::FILE* out = stdout);
