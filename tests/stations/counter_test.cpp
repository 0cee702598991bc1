// The customer counter on the real layout: the walk-in before a customer can be pressed and where the
// press leads, an order coming back to the same customer, who holds the box, shows the product made and
// beams, the payments and the bonus of a whole level up to the level map, the random wish within its ranges and drawn as stored, and the home
// button cancelling a serve that has not happened yet.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/screen_host.h"
#include "runtime/picture.h"
#include "runtime/runtime.h"
#include "stations/counter/counter_station.h"
#include "stations/counter/customer_body.h"
#include "tests/support/station_fixture.h"

namespace {

using json = nlohmann::json;

class CounterTest : public ::testing::Test {
protected:
    ScreenHost& host() { return *game.screenHost(); }
    CounterStation& counter() { return game.screenAs<CounterStation>(); }
    tvx::Clip& chars() { return *counter().thisChar; }
    std::string toGo() { return counter().cTxtH->text(); }
    std::string coinText() { return static_cast<tvx::TextField*>(counter().find("coin_txt"))->text(); }
    json field(const char* name) { return game.fields()[name]; }
    bool flag(const char* name) { return field(name).get<bool>(); }
    double storedCoins() { return game.storeJson()->value("totalMoney", -1.0); }
    int coinsFlying() {
        int n = 0;
        for (const auto& c : counter().children())
            n += c->asClip() && c->asClip()->symbol() && c->asClip()->symbol()->name == "SpinningCoin";
        return n;
    }

    // A store page to rate on, so the end of recipe 1 may ask for a rating.
    static tvx::test::GameOptions rating() {
        tvx::test::GameOptions o;
        o.settings["STOREPAGE"] = "https://store.example/apps/bakery";
        return o;
    }

    // The counter of a level just tapped on the map (a fresh game the first time).
    void openLevel(int recipe) {
        if (!game.running()) return game.startAt(frames::Counter, recipe, rating());
        game.show(frames::LevelMap);
        host().formSelected = recipe;
        host().currentPhase = 1;
        host().customersServed = 0;
        game.show(frames::Counter);
    }
    // The counter of an order back from boxing, the level's third unless said otherwise.
    void orderBack(int recipe, int served = 2) {
        if (!game.running()) game.startAt(frames::LevelMap, recipe, rating());
        else game.show(frames::LevelMap);
        host().formSelected = recipe;
        host().currentPhase = 2;
        host().customersServed = served;
        game.show(frames::Counter);
    }

    // Past the 2 s walk-in: the customer waits for a press.
    void waitForCustomer() {
        game.advanceSeconds(CounterStation::kWalkSeconds + 0.1);
        ASSERT_EQ(field("visit"), "waiting");
    }
    // The press sends the order away; boxing brings it back with phase 2.
    void sendAndBringBack() {
        ASSERT_TRUE(game.press("screen/chars"));
        game.release();
        ASSERT_NE(game.hostFrame(), frames::Counter);
        host().currentPhase = 2;
        game.show(frames::Counter);
    }

    tvx::Clip& figure() { return *chars().getChildAt(0)->asClip(); }
    // Which loop of its body the customer shows: "mers", "idle", "joy" or "carry".
    std::string segment() {
        const CustomerLoops& l = kCustomerLoops[chars().currentFrame() - 1];
        const int f = figure().currentFrame();
        return f <= l.walkEnd ? "mers" : f <= l.idleEnd ? "idle" : f <= l.joyEnd ? "joy" : "carry";
    }
    bool shows(const char* part) { return figure().getChildByName(part) != nullptr; }
    int played(const std::string& name) {
        int n = 0;
        for (const json& e : game.events("sounds")) n += e.value("name", "") == name;
        return n;
    }

    tvx::Clip& layer(const std::string& name) { return *counter().cakeBody->getChildByName(name)->asClip(); }
    int inner(const std::string& name) { return layer(name).getChildAt(0)->asClip()->currentFrame(); }
    // The wish as the bubble draws it, read back by the drawing rules of each product kind; -1 where a
    // rule is broken (a cake base off its recipe's frame, an item not fitted to the product).
    std::vector<int> drawnAsk(int recipe) {
        // Starts from the stored wish, so entries the drawing does not show (entry 0, and entry 6
        // of a cupcake) compare equal, while every drawn entry is overwritten by what is on
        // screen.
        std::vector<int> ask = host().askedBodyForm;
        auto cat = [](int c) { return "cat_" + std::to_string(c); };
        switch (productKind(recipe)) {
            case ProductKind::Cake:
                // The base nests the other way round from the rest: its outer frame is the recipe
                // and its inner frame the choice. For recipe 9, cat_1 on frame 9 with inner frame
                // 3 reads as 3, whereas cat_4 on frame 5 needs inner frame 9 to read as 5.
                ask[1] = layer("cat_1").currentFrame() == recipe ? inner("cat_1") : -1;
                for (int c = 2; c <= 6; ++c) ask[c] = inner(cat(c)) == recipe ? layer(cat(c)).currentFrame() : -1;
                break;
            case ProductKind::Donut:
                // The donut's body has no wish entry of its own, so a wrong shape is reported by
                // spoiling entry 0, which makes the whole comparison fail.
                if (layer("body").currentFrame() != donutNumber(recipe)) ask[0] = -1;
                for (int c = 1; c <= 6; ++c)
                    ask[c] = inner(cat(c)) == donutNumber(recipe) ? layer(cat(c)).currentFrame() : -1;
                break;
            case ProductKind::Cupcake:
                // Cupcake layers have no inner picture fitted to the recipe, so the outer frame
                // alone is the choice.
                for (int c = 1; c <= 5; ++c) ask[c] = layer(cat(c)).currentFrame();
                break;
        }
        return ask;
    }

    tvx::test::StationGame game;
};

TEST_F(CounterTest, ACustomerWalksInAndOnlyThenAPressSendsTheOrderToItsFirstStation) {
    const struct {
        int recipe, bubbleFrame, firstStation;
    } cases[] = {{1, 1, frames::Fridge}, {2, 2, frames::Market}, {4, 3, frames::Fridge}, {6, 1, frames::Fridge}};
    for (const auto& c : cases) {
        SCOPED_TRACE("recipe " + std::to_string(c.recipe));
        openLevel(c.recipe);
        EXPECT_EQ(toGo(), "3");
        EXPECT_EQ(field("bodyMode"), c.bubbleFrame);
        EXPECT_EQ(field("visit"), "walkingIn");
        EXPECT_FALSE(flag("bubbleShown"));
        EXPECT_GE(host().currentChar, 1);
        EXPECT_LE(host().currentChar, 4);
        EXPECT_EQ(chars().currentFrame(), host().currentChar);

        game.advanceSeconds(1.2);  // on screen, still walking
        EXPECT_GT(chars().x, CounterStation::kStandX);
        EXPECT_FALSE(flag("customerPressable"));
        ASSERT_TRUE(game.press("screen/chars"));
        game.release();
        EXPECT_EQ(game.hostFrame(), frames::Counter);

        game.advanceSeconds(0.9);
        EXPECT_EQ(chars().x, CounterStation::kStandX);
        EXPECT_TRUE(flag("bubbleShown"));
        EXPECT_TRUE(flag("customerPressable"));
        EXPECT_EQ(counter().find("chars/askB")->asClip()->currentFrame(), c.bubbleFrame);
        ASSERT_TRUE(game.press("screen/chars"));
        EXPECT_EQ(game.hostFrame(), c.firstStation);
        game.release();

        int views = 0;
        for (const json& hit : game.events("analytics"))
            views += hit.value("name", "") == "Kitchen" + std::to_string(c.recipe);
        EXPECT_EQ(views, 1);
    }
}

TEST_F(CounterTest, ThreeOrdersComeBackToTheirCustomersArePaidAndEndTheLevelWithTheBonus) {
    game.startAt(frames::Counter, 1, rating());
    const double start = host().totalMoney;
    double coins = start;
    waitForCustomer();
    for (int order = 1; order <= 3; ++order) {
        SCOPED_TRACE("order " + std::to_string(order));
        const int figure = host().currentChar;
        const std::vector<int> ask = host().askedBodyForm;
        host().bodyForm = {0, 1 + order, 3, order, 5, 2, 4};  // what the child made, whatever the wish
        sendAndBringBack();

        EXPECT_EQ(chars().currentFrame(), figure);
        EXPECT_EQ(chars().x, CounterStation::kStandX);
        EXPECT_EQ(host().askedBodyForm, ask);
        EXPECT_EQ(drawnAsk(1), host().bodyForm);
        EXPECT_TRUE(flag("bubbleShown"));
        EXPECT_FALSE(flag("customerPressable"));
        EXPECT_EQ(field("visit"), "orderBack");

        game.advanceSeconds(0.9);
        EXPECT_EQ(host().totalMoney, coins);
        game.advanceSeconds(0.2);
        coins += 30;
        EXPECT_EQ(host().totalMoney, coins);
        EXPECT_EQ(coinText(), std::to_string(static_cast<int>(coins)));
        EXPECT_EQ(storedCoins(), coins);
        EXPECT_EQ(coinsFlying(), 1);
        EXPECT_FALSE(flag("bubbleShown"));
        EXPECT_EQ(field("visit"), "walkingOut");

        game.advanceSeconds(CounterStation::kWalkSeconds);
        EXPECT_EQ(host().customersServed, order);
        EXPECT_EQ(toGo(), std::to_string(3 - order));
        if (order < 3) {
            EXPECT_EQ(field("visit"), "walkingIn");
            EXPECT_FALSE(flag("customerPressable"));
            EXPECT_GT(chars().x, CounterStation::kStandX);
            waitForCustomer();
        }
    }
    // The bonus comes as the third customer has left; the level map four seconds later.
    EXPECT_EQ(host().totalMoney, coins + 90);
    EXPECT_EQ(coinText(), std::to_string(static_cast<int>(start + 180)));
    EXPECT_EQ(field("visit"), "levelOver");
    game.advanceSeconds(CounterStation::kLevelEndDelay - 0.2);
    EXPECT_EQ(game.hostFrame(), frames::Counter);
    EXPECT_FALSE(host().ratePop->visible);
    game.advanceSeconds(0.3);
    EXPECT_EQ(game.hostFrame(), frames::LevelMap);
    EXPECT_TRUE(host().ratePop->visible);
    EXPECT_EQ(host().totalMoney, start + 180);
    EXPECT_EQ(host().currentPhase, 2);
}

TEST_F(CounterTest, TheLastServeOfALevelPaysItsShareThenTheBonusOfTheRecipesOwnTable) {
    const struct {
        int recipe, payment, bonus;
    } cases[] = {{2, 50, 150}, {3, 80, 250}, {4, 120, 350}, {6, 180, 550}, {8, 240, 700}, {9, 270, 800}};
    for (const auto& c : cases) {
        SCOPED_TRACE("recipe " + std::to_string(c.recipe));
        orderBack(c.recipe);
        const double start = host().totalMoney;
        game.advanceSeconds(CounterStation::kServeDelay + 0.1);
        EXPECT_EQ(host().totalMoney, start + c.payment);
        game.advanceSeconds(CounterStation::kWalkSeconds);
        EXPECT_EQ(host().totalMoney, start + c.payment + c.bonus);
        EXPECT_EQ(storedCoins(), start + c.payment + c.bonus);
        game.advanceSeconds(CounterStation::kLevelEndDelay);
        EXPECT_EQ(game.hostFrame(), frames::LevelMap);
        EXPECT_FALSE(host().ratePop->visible);  // the rate popup belongs to recipe 1
    }
}

TEST_F(CounterTest, WishesStayInTheirRangesAndAreDrawnAsStored) {
    game.startAt(frames::LevelMap, 1);
    // A fixed seed makes the draws repeatable; the checks below want every value to turn up within
    // 150 rounds, which must not depend on luck from run to run.
    game.rt().random.seed(20240611);
    for (int recipe : {1, 9, 2, 8, 4, 7}) {
        SCOPED_TRACE("recipe " + std::to_string(recipe));
        host().formSelected = recipe;
        std::vector<std::set<int>> seen(7);
        std::set<int> figures;
        for (int n = 0; n < 150; ++n) {
            // Set back in each round, so that the counter draws a new wish and does not restore
            // the last one.
            host().currentPhase = 1;
            host().askedBodyForm[6] = 5;  // a cupcake's wish must not touch it
            game.show(frames::Counter);
            const std::vector<int>& ask = host().askedBodyForm;
            ASSERT_EQ(ask.size(), 7u);
            ASSERT_EQ(drawnAsk(recipe), ask);
            figures.insert(host().currentChar);
            for (int c = 1; c <= 6; ++c) seen[c].insert(ask[c]);
            game.show(1);  // the empty frame, so that the next show builds a new counter
        }
        // Comparing whole sets checks both directions: no figure outside 1 to 4, and none that
        // never comes.
        EXPECT_EQ(figures, (std::set<int>{1, 2, 3, 4}));
        auto upTo = [](int n) {
            std::set<int> s;
            for (int i = 1; i <= n; ++i) s.insert(i);
            return s;
        };
        switch (productKind(recipe)) {
            case ProductKind::Cake:
                EXPECT_EQ(seen[1], upTo(4));
                // Category 4 has one choice fewer, so its set must be 1 to 7 while the others
                // reach 8.
                for (int c = 2; c <= 6; ++c) EXPECT_EQ(seen[c], upTo(c == 4 ? 7 : 8)) << "category " << c;
                break;
            case ProductKind::Donut:
                for (int c = 1; c <= 6; ++c) EXPECT_EQ(seen[c], upTo(c == 4 ? 7 : 8)) << "category " << c;
                break;
            case ProductKind::Cupcake:
                for (int c = 1; c <= 5; ++c) EXPECT_EQ(seen[c], upTo(8)) << "category " << c;
                EXPECT_EQ(seen[6], std::set<int>{5});
                break;
        }
    }
}

TEST_F(CounterTest, EachFigureLoopsItsWalkAndItsWaitWithinTheirOwnFrames) {
    const struct {
        int walkEnd, idleEnd, joyEnd, carryEnd;
    } loops[] = {{22, 292, 323, 348}, {27, 323, 354, 379}, {29, 253, 284, 309}, {43, 240, 271, 296}};
    game.startAt(frames::Counter, 1);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("figure " + std::to_string(k));
        chars().gotoAndStop(k);
        tvx::Clip& body = *chars().getChildAt(0)->asClip();
        ASSERT_EQ(body.frameOfLabel("mers"), 1);
        ASSERT_EQ(body.frameOfLabel("idle"), loops[k - 1].walkEnd + 1);
        ASSERT_EQ(body.frameOfLabel("joy"), loops[k - 1].idleEnd + 1);
        ASSERT_EQ(body.frameOfLabel("carry"), loops[k - 1].joyEnd + 1);
        ASSERT_EQ(body.totalFrames(), loops[k - 1].carryEnd);
        const struct {
            const char* label;
            int first, last;
        } segments[] = {{"mers", 1, loops[k - 1].walkEnd},
                        {"idle", loops[k - 1].walkEnd + 1, loops[k - 1].idleEnd},
                        {"joy", loops[k - 1].idleEnd + 1, loops[k - 1].joyEnd},
                        {"carry", loops[k - 1].joyEnd + 1, loops[k - 1].carryEnd}};
        for (const auto& s : segments) {
            body.gotoAndPlay(s.label);
            std::set<int> shown;
            for (int n = 0; n < 2 * (s.last - s.first + 1); ++n) {
                game.advanceFrames(1);
                shown.insert(body.currentFrame());
            }
            // The script of the segment's last frame sends it back before that frame is drawn.
            EXPECT_EQ(*shown.begin(), s.first) << s.label;
            EXPECT_EQ(*shown.rbegin(), s.last - 1) << s.label;
            EXPECT_EQ(shown.size(), static_cast<size_t>(s.last - s.first)) << s.label;
        }
    }
}

// Every bake pleases: whatever the child made, and however it differs from the wish, the customer takes the
// box in both hands, the bubble shows the product made, the face beams with hearts and one happy sound,
// and the pay is the same. The box and the smile stay on the way out; the next customer comes empty-handed.
TEST_F(CounterTest, AnOrderBackIsTakenWithTheBoxInHandTheProductShownAndABeamBeforeTheSamePay) {
    const struct {
        const char* what;
        int recipe, figure;
        std::vector<int> made;  // empty: exactly the wish
    } cases[] = {
        {"a cake as wished", 1, 1, {}},
        {"a cake unlike the wish", 1, 2, {0, 4, 8, 1, 7, 1, 2}},
        {"a donut unlike the wish", 2, 3, {0, 8, 1, 8, 1, 8, 1}},
        {"a cupcake unlike the wish", 4, 4, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openLevel(c.recipe);
        waitForCustomer();
        host().bodyForm = c.made.empty() ? host().askedBodyForm : c.made;
        const std::vector<int> made = host().bodyForm;
        host().currentChar = c.figure;
        host().customersServed = 0;
        const double coins = host().totalMoney;
        const int happyBefore = played("Happy");
        ASSERT_TRUE(game.press("screen/chars"));
        game.release();
        host().currentPhase = 2;
        game.show(frames::Counter);

        EXPECT_EQ(chars().currentFrame(), c.figure);
        EXPECT_EQ(segment(), "joy");
        EXPECT_TRUE(shows("box"));
        EXPECT_TRUE(shows("joy"));
        EXPECT_TRUE(flag("bubbleShown"));
        std::vector<int> drawn = drawnAsk(c.recipe);
        if (productKind(c.recipe) == ProductKind::Cupcake) drawn[6] = made[6];  // a cupcake has five layers
        EXPECT_EQ(drawn, made) << "the bubble shows the product made";
        EXPECT_EQ(played("Happy"), happyBefore);

        game.advanceSeconds(CounterStation::kHeartsDelay + 0.1);
        EXPECT_EQ(played("Happy"), happyBefore + 1);
        tvx::Clip* hearts = chars().getChildByName("hearts")->asClip();
        EXPECT_TRUE(hearts->isPlaying());
        EXPECT_EQ(host().totalMoney, coins) << "the beam comes before the pay";

        game.advanceSeconds(CounterStation::kServeDelay - CounterStation::kHeartsDelay);
        EXPECT_EQ(host().totalMoney, coins + CounterStation::servePayment(c.recipe));
        EXPECT_EQ(field("visit"), "walkingOut");
        EXPECT_EQ(segment(), "carry");
        EXPECT_TRUE(shows("box"));
        EXPECT_TRUE(shows("joy"));

        game.advanceSeconds(CounterStation::kWalkSeconds);
        EXPECT_EQ(field("visit"), "walkingIn");
        EXPECT_EQ(segment(), "mers");
        EXPECT_FALSE(shows("box"));
        EXPECT_FALSE(shows("joy"));
        EXPECT_EQ(played("Happy"), happyBefore + 1);
        EXPECT_FALSE(hearts->isPlaying()) << "the hearts rose once and are gone";
    }
}

TEST_F(CounterTest, HomeBeforeTheServeLeavesForTheMapAndNothingOfTheServeHappens) {
    game.startAt(frames::Counter, 1);
    waitForCustomer();
    sendAndBringBack();
    const double coins = host().totalMoney;
    game.advanceSeconds(0.5);
    ASSERT_TRUE(game.tap("screen/home"));
    EXPECT_EQ(game.hostFrame(), frames::LevelMap);
    game.advanceSeconds(CounterStation::kServeDelay + CounterStation::kWalkSeconds + CounterStation::kLevelEndDelay +
                        1);
    EXPECT_EQ(game.hostFrame(), frames::LevelMap);
    EXPECT_EQ(host().totalMoney, coins);
    EXPECT_EQ(host().customersServed, 0);
    EXPECT_EQ(host().currentPhase, 2);
    EXPECT_FALSE(host().ratePop->visible);
}

}  // namespace
