// The folder of the running program as SDL finds it, so that files installed around the program (its
// assets) can be found wherever the program was put. Free of SDL headers.
#pragma once
#include <string>

namespace tvx {

// Without a trailing slash; empty when the system cannot tell. Needs no SDL_Init.
std::string programFolder();

}  // namespace tvx
