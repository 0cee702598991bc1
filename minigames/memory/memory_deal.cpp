/*
 * Makes one deal from two shuffles on the caller's random source: the first settles which six
 * faces are used, the second where their doubled list lands.
 */
#include "minigames/memory/memory_deal.h"

#include <numeric>
#include <utility>

#include "runtime/random.h"

namespace {
constexpr int kFaces = 12;
constexpr int kFirstTaken = 1, kTaken = 6;  // the 2nd to the 7th of the shuffled faces
}  // namespace

void shuffleFaces(std::vector<int>& faces, tvx::Random& random) {
    // An empty or one-entry list is left alone and draws no number, since i starts at -1 or 0.
    for (int i = static_cast<int>(faces.size()) - 1; i > 0; --i) std::swap(faces[i], faces[random.between(0, i)]);
}

MemoryDeal dealMemoryCards(tvx::Random& random) {
    MemoryDeal d;
    d.tilesToChoose.resize(kFaces);
    std::iota(d.tilesToChoose.begin(), d.tilesToChoose.end(), 1);
    shuffleFaces(d.tilesToChoose, random);
    auto first = d.tilesToChoose.begin() + kFirstTaken;
    d.tileType.assign(first, first + kTaken);
    d.tileType.insert(d.tileType.end(), first, first + kTaken);
    shuffleFaces(d.tileType, random);
    return d;
}
