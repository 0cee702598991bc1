// Room on an atlas page: boxes never overlap and stay on the page, room given back is placed again,
// shelves emptied melt together so a taller picture fits where small ones were, and on a full page a tall
// one stands across shelves free at the same columns.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "runtime/sdl/atlas_shelves.h"

namespace tvx {
namespace {

using Box = AtlasShelves::Box;

bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(AtlasShelves, BoxesPlacedAndGivenBackAtRandomNeverOverlapAndStayOnThePage) {
    constexpr int kSide = 256;
    AtlasShelves page(kSide);
    std::mt19937 random(5);
    std::vector<Box> held;
    long area = 0;
    for (int step = 0; step < 4000; ++step) {
        if (!held.empty() && random() % 3 == 0) {
            size_t i = random() % held.size();
            page.release(held[i]);
            area -= static_cast<long>(held[i].w) * held[i].h;
            held.erase(held.begin() + static_cast<long>(i));
        } else {
            int w = 1 + static_cast<int>(random() % 60), h = 1 + static_cast<int>(random() % 60);
            auto b = page.place(w, h);
            if (!b) continue;
            ASSERT_EQ(b->w, w);
            ASSERT_EQ(b->h, h);
            ASSERT_TRUE(b->x >= 0 && b->y >= 0 && b->x + w <= kSide && b->y + h <= kSide) << step;
            for (const Box& other : held) ASSERT_FALSE(overlap(*b, other)) << "step " << step;
            held.push_back(*b);
            area += static_cast<long>(w) * h;
        }
        ASSERT_EQ(page.usedArea(), area);
    }
    for (const Box& b : held) page.release(b);
    EXPECT_TRUE(page.empty());
    // Everything given back, the whole page is one free room again.
    auto whole = page.place(kSide, kSide);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->x, 0);
    EXPECT_EQ(whole->y, 0);
}

TEST(AtlasShelves, RoomGivenBackIsPlacedAgainBeforeTheFullPageSaysNo) {
    AtlasShelves page(100);
    std::vector<Box> row;
    for (int i = 0; i < 4; ++i) row.push_back(*page.place(25, 100));
    EXPECT_FALSE(page.place(25, 100).has_value()) << "the page is full";
    page.release(row[1]);
    auto again = page.place(25, 100);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->x, row[1].x);
    // Two neighbours given back make one span a wider box fits in.
    page.release(*again);
    page.release(row[2]);
    auto wide = page.place(50, 100);
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->x, 25);
}

TEST(AtlasShelves, EmptiedShelvesMeltSoATallerPictureFitsWhereSmallOnesWere) {
    AtlasShelves page(100);
    Box low = *page.place(100, 40), middle = *page.place(100, 40), top = *page.place(100, 20);
    EXPECT_FALSE(page.place(10, 60).has_value());
    page.release(low);
    page.release(middle);
    auto tall = page.place(100, 80);
    ASSERT_TRUE(tall.has_value()) << "two empty shelves of 40 are one of 80";
    EXPECT_EQ(tall->y, 0);
    // The top shelf given back returns its rows to the page's free room.
    page.release(top);
    EXPECT_TRUE(page.place(100, 20).has_value());
}

TEST(AtlasShelves, OnAFullPageATallPictureStandsAcrossShelvesFreeAtTheSameColumns) {
    AtlasShelves page(100);
    // Four shelves of 25, each of four boxes; the third column given back in the upper three.
    std::vector<std::vector<Box>> shelf(4);
    for (auto& row : shelf)
        for (int i = 0; i < 4; ++i) row.push_back(*page.place(25, 25));
    EXPECT_FALSE(page.place(20, 60).has_value()) << "the page is full";
    for (int s = 1; s < 4; ++s) page.release(shelf[s][2]);
    auto tall = page.place(20, 60);
    ASSERT_TRUE(tall.has_value()) << "three shelves are free at columns 50-75";
    EXPECT_EQ(tall->x, 50);
    EXPECT_EQ(tall->y, 25);
    EXPECT_FALSE(page.place(20, 60).has_value());
    EXPECT_TRUE(page.place(5, 25).has_value()) << "beside it in each shelf it stands in";
    // Given back, its columns are free again in every one of them.
    page.release(*tall);
    for (int s = 1; s < 4; ++s) EXPECT_TRUE(page.place(20, 25).has_value()) << "shelf " << s;
}

TEST(AtlasShelves, ABoxBiggerThanThePageOrOfNoSizeIsRefused) {
    AtlasShelves page(64);
    for (auto [w, h] : {std::pair{65, 1}, std::pair{1, 65}, std::pair{0, 5}, std::pair{5, -1}})
        EXPECT_FALSE(page.place(w, h).has_value()) << w << "x" << h;
    EXPECT_TRUE(page.empty());
}

}  // namespace
}  // namespace tvx
