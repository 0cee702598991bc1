/*
 * Keeps the game's sounds as constant data, one row per sound, and hands them out as a read-only
 * view, so a sound is added or its volume changed in a single row.
 */
#include "app/sound_table.h"

namespace {

// Row order matters: "Sparkle" stands at 0.5 and again further down at 0.8, so applying the rows
// in turn ends at 0.8, while sorting or swapping them could end at 0.5. Only "Music" has the music
// flag set.
constexpr SoundRow kSounds[] = {
    {"Click", false, 1},
    {"Music", true, 0.3},
    {"Pop", false, 0.3},
    {"Happy", false, 0.5},
    {"Sparkle", false, 0.5},
    {"Boil1", false, 0.5},
    {"Boil2", false, 0.5},
    {"Burn", false, 0.8},
    {"Cash", false, 0.8},
    {"Cups", false, 0.8},
    {"Cut", false, 1},
    {"Dough", false, 0.8},
    {"Egg1", false, 0.8},
    {"Egg2", false, 0.8},
    {"Flour", false, 0.8},
    {"Foot1", false, 0.3},
    {"Foot2", false, 0.3},
    {"FridgeS", false, 0.8},
    {"Fruit", false, 1},
    {"HeyBoy", false, 0.8},
    {"HeyGirl", false, 0.8},
    {"Hi", false, 0.5},
    {"Milk", false, 0.8},
    {"Mix", false, 0.8},
    {"Obj1", false, 0.8},
    {"Obj2", false, 0.8},
    {"Oven", false, 0.8},
    {"Pick", false, 0.8},
    {"Bon", false, 0.8},
    {"Funda", false, 0.8},
    {"Tape", false, 0.8},
    {"Sparkle", false, 0.8},
    {"Spray", false, 1},
    {"Window", false, 0.8},
    {"Title", false, 0.8},
    // The witch garden and the fairground gallery; the clock sounds are shared by both.
    {"WitchPop", false, 0.6},
    {"WitchHit", false, 0.8},
    {"WitchSplash", false, 0.7},
    {"WitchBomb", false, 0.7},
    {"TimeSound", false, 0.8},
    {"TimeWinSound", false, 0.8},
    {"ShootBall", false, 0.7},
    {"ShootCar", false, 0.7},
    {"ShootBalloon", false, 0.7},
    {"ShootBoot", false, 0.7},
    {"ShootClock", false, 0.7},
};

}  // namespace

// The span takes its length from the array, so a new row needs no count changed; the array has
// static storage, so the view never dangles.
std::span<const SoundRow> soundTable() { return kSounds; }
