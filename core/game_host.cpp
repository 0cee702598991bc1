/*
 * Holds the shared host pointer, null until a host is set.
 */
#include "core/game_host.h"

GameHost* GameHost::singleton = nullptr;
