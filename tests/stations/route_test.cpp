// The route table: one whole order of each product kind, frame by frame, and the stations a kind never
// passes.
#include <gtest/gtest.h>

#include <vector>

#include "stations/route.h"

namespace {

// Walks an order from the press on the customer to its return to the counter.
std::vector<int> walk(int recipe) {
    // The three decoration frames share one leg, so there the recipe alone decides what follows.
    // The counter has no entry because the walk ends on it.
    const std::pair<int, Leg> legs[] = {
        {frames::Fridge, Leg::Fridge},        {frames::Market, Leg::Market},
        {frames::Dough, Leg::Dough},          {frames::Fruit, Leg::Fruit},
        {frames::Mixing, Leg::Mixing},        {frames::Baking, Leg::Baking},
        {frames::Frying, Leg::Frying},        {frames::CakeDeco, Leg::Decoration},
        {frames::DonutDeco, Leg::Decoration}, {frames::CupcakeDeco, Leg::Decoration},
        {frames::Boxing, Leg::Boxing},
    };
    std::vector<int> out = {frames::Counter};
    int at = nextFrame(Leg::CounterPress, recipe);
    // Stops on 0, meaning no next frame, on the return to the counter, or at 20 entries, so that a
    // loop in the routes fails the test instead of hanging it.
    while (at && at != frames::Counter && out.size() < 20) {
        out.push_back(at);
        int next = 0;
        for (const auto& [frame, leg] : legs)
            if (frame == at) next = nextFrame(leg, recipe);
        at = next;
    }
    // The frame that ended the walk is added too: 11 for a finished order, 0 for a dead end, which
    // then fails the comparison.
    out.push_back(at);
    return out;
}

TEST(Route, EachKindWalksItsStations) {
    const std::vector<int> cake = {11, 4, 5, 6, 7, 8, 9, 10, 11};
    // Unlike a cake, a donut starts at 14 instead of 4, and goes through 13 and 12 instead of 8
    // and 9.
    const std::vector<int> donut = {11, 14, 5, 6, 7, 13, 12, 10, 11};
    const std::vector<int> cupcake = {11, 4, 5, 6, 7, 8, 15, 10, 11};
    for (int r : {1, 3, 6, 9}) EXPECT_EQ(walk(r), cake) << "recipe " << r;
    for (int r : {2, 5, 8}) EXPECT_EQ(walk(r), donut) << "recipe " << r;
    for (int r : {4, 7}) EXPECT_EQ(walk(r), cupcake) << "recipe " << r;
}

TEST(Route, StationsOffTheRouteStillLeadOnButBakingADonut) {
    EXPECT_EQ(nextFrame(Leg::Baking, 2), 0);
    // Recipe 5 never visits the fridge on its own route, yet the leg still gives a next frame.
    EXPECT_EQ(nextFrame(Leg::Fridge, 5), frames::Dough);
    EXPECT_EQ(nextFrame(Leg::Market, 1), frames::Dough);
    EXPECT_EQ(nextFrame(Leg::Frying, 4), frames::DonutDeco);
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(nextFrame(Leg::LevelEnd, r), frames::LevelMap);
}

TEST(Route, KindsAndDonutNumbers) {
    const ProductKind kinds[] = {ProductKind::Cake,    ProductKind::Donut, ProductKind::Cake,
                                 ProductKind::Cupcake, ProductKind::Donut, ProductKind::Cake,
                                 ProductKind::Cupcake, ProductKind::Donut, ProductKind::Cake};
    // Donuts are numbered in recipe order, so 2, 5 and 8 give 1, 2 and 3; other kinds give 0.
    const int donuts[] = {0, 1, 0, 0, 2, 0, 0, 3, 0};
    for (int r = 1; r <= 9; ++r) {
        EXPECT_EQ(productKind(r), kinds[r - 1]) << r;
        EXPECT_EQ(donutNumber(r), donuts[r - 1]) << r;
    }
}

}  // namespace
