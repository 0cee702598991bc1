// Which lockable things carry a lock, and the flag of each: its index into the progress's unlockArray and
// the frame of its picture in the stations' buy popup. One flag per thing, shared by every screen that
// shows it, so buying it anywhere frees it everywhere. Flags run from 1 to kLastFlag; 0 is never used.
#pragma once

namespace locks {

inline constexpr int kLastFlag = 82;  // unlockArray holds 83 entries

// Fruits on the fruit shelf, by fruit number (the fruit station's "item_N", the host's fruitSelected):
// 1 strawberry, 2 banana, 3 kiwi, 4 orange, 5 cherry, 6 blueberries, 7 pineapple, 8 watermelon, 9 peach,
// 10 grapes. The first five are free.
struct FruitLock {
    int fruit;
    int flag;
};
inline constexpr FruitLock kFruitLocks[] = {{6, 1}, {7, 2}, {8, 3}, {9, 4}, {10, 5}};

// Flags 6 and up are for the decoration items and the box colours.

}  // namespace locks
