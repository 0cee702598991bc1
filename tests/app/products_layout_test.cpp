// The product drawings that the counter's bubble, the decoration stations and the box screen drive by frame
// number: every category clip, its item frames and empty last frame, and the recipe- or donut-fitted clip
// inside each item, built from the real layout.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/picture.h"
#include "runtime/runtime.h"
#include "tests/support/game_fixture.h"

namespace {

using tvx::Clip;
using tvx::Picture;
using tvx::test::Game;

class ProductsLayout : public ::testing::Test {
protected:
    void SetUp() override { game.start(); }

    std::shared_ptr<Clip> make(const char* symbol) {
        auto c = game.rt().library.create(symbol);
        c->stop();
        return c;
    }

    // The clip child `name` on the product's frame 1, stopped.
    static Clip* part(Clip* product, const std::string& name) {
        auto* d = product->getChildByName(name);
        Clip* c = d ? d->asClip() : nullptr;
        if (c) c->stop();
        return c;
    }

    static Clip* firstClip(Clip* c) {
        if (c->numChildren() == 0) return nullptr;
        Clip* inner = c->getChildAt(0)->asClip();
        if (inner) inner->stop();
        return inner;
    }

    // What a fitted clip shows on each of its frames: the id of its picture, "" when it shows none.
    static std::vector<std::string> pictures(Clip* c) {
        std::vector<std::string> out;
        for (int f = 1; f <= c->totalFrames(); ++f) {
            c->gotoAndStop(f);
            auto* p = c->numChildren() ? dynamic_cast<Picture*>(c->getChildAt(0)) : nullptr;
            out.push_back(p && p->art ? p->art->id : "");
        }
        return out;
    }

    Game game;
};

// Recipes 1, 3, 6 and 9 are the four cake shapes; the other frames repeat the round cake.
void expectFittedToCakes(const std::vector<std::string>& pics, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(pics.size(), 9u);
    for (const auto& p : pics) EXPECT_FALSE(p.empty());
    EXPECT_EQ(std::set<std::string>({pics[0], pics[2], pics[5], pics[8]}).size(), 4u);
    for (int r : {2, 4, 5, 7, 8}) EXPECT_EQ(pics[r - 1], pics[0]) << "recipe " << r;
}

TEST_F(ProductsLayout, CakeBaseHasFourVariantsOfEachShape) {
    auto cake = make("CakeProduct");
    Clip* base = part(cake.get(), "cat_1");
    ASSERT_TRUE(base);
    ASSERT_EQ(base->totalFrames(), 9);
    std::vector<std::string> firstVariant;
    std::set<std::string> all;
    for (int r = 1; r <= 9; ++r) {
        SCOPED_TRACE("recipe " + std::to_string(r));
        base->gotoAndStop(r);
        Clip* variants = firstClip(base);
        ASSERT_TRUE(variants);
        ASSERT_EQ(variants->totalFrames(), 4);
        EXPECT_EQ(variants->currentFrame(), 1);
        auto pics = pictures(variants);
        EXPECT_EQ(std::set<std::string>(pics.begin(), pics.end()).size(), 4u);
        all.insert(pics.begin(), pics.end());
        firstVariant.push_back(pics[0]);
    }
    EXPECT_EQ(all.size(), 16u);  // four shapes of four variants
    expectFittedToCakes(firstVariant, "base");
}

TEST_F(ProductsLayout, EveryItemLayerEndsEmptyAndFitsItsItemsToTheProduct) {
    struct Case {
        const char* product;
        const char* layer;
        int frames;     // items plus the empty last frame
        int fitFrames;  // frames of the clip inside an item: 9 recipes, 3 donuts, 0 for plain pictures
    };
    const Case cases[] = {
        {"CakeProduct", "cat_2", 9, 9},    {"CakeProduct", "cat_3", 9, 9},    {"CakeProduct", "cat_4", 8, 9},
        {"CakeProduct", "cat_5", 9, 9},    {"CakeProduct", "cat_6", 9, 9},    {"DonutProduct", "cat_1", 9, 3},
        {"DonutProduct", "cat_2", 13, 3},  {"DonutProduct", "cat_3", 9, 3},   {"DonutProduct", "cat_4", 9, 3},
        {"DonutProduct", "cat_5", 9, 3},   {"DonutProduct", "cat_6", 9, 3},   {"CupcakeProduct", "cat_1", 9, 0},
        {"CupcakeProduct", "cat_2", 9, 0}, {"CupcakeProduct", "cat_3", 9, 0}, {"CupcakeProduct", "cat_4", 9, 0},
        {"CupcakeProduct", "cat_5", 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + c.layer);
        auto product = make(c.product);
        Clip* layer = part(product.get(), c.layer);
        ASSERT_TRUE(layer);
        ASSERT_EQ(layer->totalFrames(), c.frames);
        std::set<std::string> seen;  // every item looks different from the others, in every fit
        for (int item = 1; item < c.frames; ++item) {
            SCOPED_TRACE("item " + std::to_string(item));
            layer->gotoAndStop(item);
            ASSERT_GT(layer->numChildren(), 0);
            std::vector<std::string> pics;
            if (c.fitFrames == 0) {
                auto* p = dynamic_cast<Picture*>(layer->getChildAt(0));
                ASSERT_TRUE(p && p->art);
                pics.push_back(p->art->id);
            } else {
                Clip* fit = firstClip(layer);
                ASSERT_TRUE(fit);
                ASSERT_EQ(fit->totalFrames(), c.fitFrames);
                pics = pictures(fit);
                if (c.fitFrames == 9) expectFittedToCakes(pics, "fit");
                else EXPECT_EQ(std::set<std::string>(pics.begin(), pics.end()).size(), 3u);
            }
            for (const auto& p : std::set<std::string>(pics.begin(), pics.end()))
                EXPECT_TRUE(seen.insert(p).second) << p << " is also another item's picture";
        }
        layer->gotoAndStop(c.frames);
        EXPECT_EQ(layer->numChildren(), 0) << "the last frame draws nothing";
        layer->gotoAndStop(1);  // and coming back shows item 1 again
        EXPECT_GT(layer->numChildren(), 0);
    }
}

TEST_F(ProductsLayout, DonutBodyAndCupcakeBaseSitUnderTheirLayers) {
    auto donut = make("DonutProduct");
    Clip* body = part(donut.get(), "body");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->totalFrames(), 3);
    EXPECT_EQ(donut->getChildIndex(body), 0);
    auto donuts = pictures(body);
    EXPECT_EQ(std::set<std::string>(donuts.begin(), donuts.end()).size(), 3u);

    auto cake = make("CakeProduct");
    auto cup = make("CupcakeProduct");
    for (auto* product : {cake.get(), donut.get(), cup.get()}) {
        int below = -1;
        for (int c = 1; c <= 6; ++c) {
            auto* layer = product->getChildByName("cat_" + std::to_string(c));
            if (!layer) continue;
            int at = product->getChildIndex(layer);
            EXPECT_GT(at, below) << "cat_" << c << " is drawn above the categories before it";
            below = at;
        }
    }
    EXPECT_EQ(cup->getChildByName("cat_6"), nullptr);
    EXPECT_EQ(cup->numChildren(), 6);  // the base picture and five layers
}

}  // namespace
