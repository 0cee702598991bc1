// Dealing the memory cards: six distinct pictures drawn from the twelve, each laid on two of the twelve
// cards, in random order.
#pragma once
#include <vector>

namespace tvx {
class Random;
}

struct MemoryDeal {
    std::vector<int> tilesToChoose;  // the faces 1..12 in the order they were shuffled into
    std::vector<int> tileType;       // entry k-1 is the face of card k
};

// The faces 1..12 are shuffled and the 2nd to the 7th taken; those six, twice over, are shuffled onto
// the twelve cards.
MemoryDeal dealMemoryCards(tvx::Random& random);

// Fisher-Yates with the game's own random numbers, so a seeded run deals the same cards again.
void shuffleFaces(std::vector<int>& faces, tvx::Random& random);
