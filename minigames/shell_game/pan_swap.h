// The swap motion of the shell game: two pans trade places along arcs through apexes on either side of the
// row, or, one time in five, only pretend to and come back.
#pragma once
#include <functional>
#include <memory>

#include "runtime/geometry.h"

class Pan;

namespace tvx {
class Random;
class Scope;
}  // namespace tvx

namespace shellgame {

class ShellGameData;

class PanSwap {
public:
    // The moves belong to `scope`: ending it stops every pan where it is, with no arrival reported.
    PanSwap(ShellGameData& data, tvx::Scope& scope, tvx::Random& random);

    // Swaps the two pans in `time` seconds; k scales the height of the arcs. Each pan's arrival sets its
    // flag (flag1 for `first`, flag2 for `second`) and raises "loop_move".
    void startMove(Pan& first, Pan& second, double k, double time);

    // The height of the arc for two pans that far apart: k for neighbours, 2k across one pan, 2.5k
    // across two, none for any other distance.
    double riseFor(double distance, double k) const;

private:
    static void drawNearerInFront(Pan& below, Pan& above);
    void moveOne(Pan& pan, tvx::Point apex, tvx::Point end, bool feint, double time, std::function<void()> arrived);

    ShellGameData& data_;
    tvx::Scope& scope_;
    tvx::Random& random_;
};

}  // namespace shellgame
