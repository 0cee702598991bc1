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

// BoxingStation items by station, category and item number. The cake's blueberries carry the blueberries'
// flag of the fruit shelf: bought once, they are free on both screens.
struct ItemLock {
    int category;
    int item;
    int flag;
};
inline constexpr ItemLock kCakeLocks[] = {{1, 4, 6},  {2, 7, 7},  {2, 8, 8},  {3, 7, 9},  {3, 8, 10}, {4, 5, 1},
                                          {4, 7, 11}, {5, 7, 12}, {5, 8, 13}, {6, 7, 14}, {6, 8, 15}};
inline constexpr ItemLock kCupcakeLocks[] = {{1, 7, 16}, {1, 8, 17}, {2, 7, 18}, {2, 8, 19}, {3, 7, 20},
                                             {3, 8, 21}, {4, 7, 22}, {4, 8, 23}, {5, 7, 24}, {5, 8, 25}};
inline constexpr ItemLock kDonutLocks[] = {{1, 7, 26}, {1, 8, 27}, {2, 10, 28}, {2, 11, 29}, {2, 12, 30},
                                           {3, 7, 31}, {3, 8, 32}, {4, 7, 33},  {4, 8, 34},  {5, 7, 35},
                                           {5, 8, 36}, {6, 7, 37}, {6, 8, 38}};
// Box colours by box category and swatch number: the last two swatches of each page.
inline constexpr ItemLock kBoxLocks[] = {{1, 9, 39},  {1, 10, 40}, {2, 9, 41},  {2, 10, 42}, {3, 9, 43},
                                         {3, 10, 44}, {4, 9, 45},  {4, 10, 46}, {5, 9, 47},  {5, 10, 48}};

}  // namespace locks
