// The memory-cards minigame on the real layout, launched through the picker's registry onto a screen with
// the reward hooks: the deal, turning cards (ignored taps, the second of closed input after a wrong pair,
// which cards turn back), the win with exactly one coin flight, and "home" with none.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/screen_host.h"
#include "core/screen.h"
#include "minigames/memory/memory_game.h"
#include "props/self_removing.h"
#include "runtime/runtime.h"
#include "screens/minigame_registry.h"
#include "sound/sound_registry.h"
#include "tests/support/game_fixture.h"

namespace {

using tvx::test::Game;
using tvx::test::GameOptions;
using json = nlohmann::json;

constexpr int kLevelMap = 3;

// Stands in for a screen with the reward hooks while the host's level map frame has none.
class HooksScreen : public Screen, public RewardHooks {
public:
    explicit HooksScreen(tvx::Library& lib) : Screen(nullptr, &lib) {}
    std::string screenClass() const override { return "HooksScreen"; }
    void giveAdReward() override {}
    void doMinigameAnim(int k) override { flights.push_back(k); }
    std::vector<int> flights;
};

class MemoryTest : public ::testing::Test {
protected:
    void start(GameOptions o = {}) {
        game.start(o);
        game.skipSplash();
    }

    // The host on the level map's frame, with the level map's hooks when it has them, else a stand-in.
    void toRewardScreen() {
        host().switchTo(kLevelMap);
        game.advanceFrames(1);
        if (host().rewardScreen()) return;
        auto stand = std::make_shared<HooksScreen>(game.rt().library);
        hooks_ = stand.get();
        host().addChildAt(stand, 0);
        ASSERT_EQ(host().rewardScreen(), static_cast<RewardHooks*>(hooks_));
    }

    // Launches the game as the picker does: built by the registry, the topmost child of the current screen.
    MemoryGame& open() {
        const MinigameEntry* entry = minigames::find(MemoryGame::kGameNumber);
        if (!entry) throw std::logic_error("the memory game is not registered");
        std::shared_ptr<Screen> g = entry->create();
        host().currentScreen()->addChild(g);
        if (entry->start) entry->start(*g);
        game.advanceFrames(1);
        return memory();
    }

    ScreenHost& host() { return *game.screenHost(); }
    MemoryGame* shown() { return dynamic_cast<MemoryGame*>(game.rt().root("overlay")); }
    MemoryGame& memory() {
        if (!shown()) throw std::logic_error("no memory game is shown");
        return *shown();
    }
    json fields() { return game.driver().fields("overlay").value("fields", json::object()); }
    bool tap(int card) { return game.driver().tap("overlay/game_3/tile_" + std::to_string(card)); }

    // The two cards of each face, by face.
    std::map<int, std::vector<int>> cardsByFace() {
        std::map<int, std::vector<int>> out;
        for (int k = 1; k <= MemoryGame::kCards; ++k) out[memory().tileType[k - 1]].push_back(k);
        return out;
    }
    std::vector<int> faceUpCards() {
        std::vector<int> up;
        for (int k = 1; k <= MemoryGame::kCards; ++k)
            if (memory().faceUp(k)) up.push_back(k);
        return up;
    }

    // Coin flights asked for since the last call: counted by the stand-in, or on the level map as coins
    // appearing on it (each removes itself after its 16 frames, so they are looked for every frame).
    void watch(double seconds) {
        int frames = static_cast<int>(seconds * tvx::kFrameRate + 0.5);
        for (int i = 0; i < frames; ++i) {
            game.advanceFrames(1);
            if (hooks_ || !host().currentScreen()) continue;
            for (const auto& child : host().currentScreen()->children()) {
                if (!dynamic_cast<SpinningCoin*>(child.get())) continue;
                bool known = std::any_of(coins_.begin(), coins_.end(),
                                         [&](const std::weak_ptr<tvx::DisplayObject>& w) { return w.lock() == child; });
                if (!known) coins_.push_back(child);
            }
        }
    }
    int flights() const { return static_cast<int>(hooks_ ? hooks_->flights.size() : coins_.size()); }

    // Turns `count` pairs face up, each with its two cards in a row.
    void findPairs(int count) {
        for (const auto& [face, cards] : cardsByFace()) {
            if (count == 0) return;
            ASSERT_TRUE(tap(cards[0]));
            ASSERT_TRUE(tap(cards[1]));
            --count;
        }
    }
    // The pairs still face down, in face order.
    std::vector<std::vector<int>> coveredPairs() {
        std::vector<std::vector<int>> out;
        for (const auto& [face, cards] : cardsByFace())
            if (!memory().faceUp(cards[0])) out.push_back(cards);
        return out;
    }

    Game game;
    HooksScreen* hooks_ = nullptr;
    std::vector<std::weak_ptr<tvx::DisplayObject>> coins_;
};

// ---- the deal -----------------------------------------------------------------------------------

TEST_F(MemoryTest, EachGameDealsSixFacesOfTwelveTwiceEachAllFaceDown) {
    start();
    toRewardScreen();
    std::set<std::vector<int>> faceSets;
    for (int round = 0; round < 12; ++round) {
        MemoryGame& m = open();
        SCOPED_TRACE("game " + std::to_string(round + 1));

        std::vector<int> pool = m.tilesToChoose;
        std::sort(pool.begin(), pool.end());
        EXPECT_EQ(pool, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

        ASSERT_EQ(m.tileType.size(), 12u);
        std::vector<int> drawn(m.tilesToChoose.begin() + 1, m.tilesToChoose.begin() + 7);
        std::sort(drawn.begin(), drawn.end());
        auto byFace = cardsByFace();
        std::vector<int> used;
        for (const auto& [face, cards] : byFace) {
            used.push_back(face);
            EXPECT_EQ(cards.size(), 2u) << "face " << face;
        }
        EXPECT_EQ(used, drawn) << "the faces are the 2nd to the 7th of the shuffled pool";
        faceSets.insert(used);

        for (int k = 1; k <= MemoryGame::kCards; ++k) {
            json card = game.driver().clipInfo("overlay/game_3/tile_" + std::to_string(k));
            EXPECT_EQ(card["frame"], m.tileType[k - 1]) << "card " << k << " shows its face";
            EXPECT_FALSE(m.faceUp(k));
            EXPECT_TRUE(m.listening(k));
        }
        json f = fields();
        EXPECT_EQ(f["onePicked"], 0);
        EXPECT_EQ(f["secondPicked"], 0);
        EXPECT_EQ(f["correctChosen3"], 0);
        EXPECT_EQ(f["winShown"], false);
        EXPECT_EQ(m.currentFrame(), 1);
        m.close();
        game.advanceFrames(1);
    }
    EXPECT_GT(faceSets.size(), 1u) << "the six faces are drawn afresh for every game";
}

TEST_F(MemoryTest, SetUpTunesSparkleReloadsProgressAndShowsTheBanner) {
    GameOptions o;
    o.ads = tvx::Options::Ads::Test;
    start(o);
    // The title screen takes the banner away, so the game's own request is what brings it back.
    host().totalMoney = 40;
    host().saveCookies();
    host().totalMoney = 9999;
    ASSERT_NE(game.driver().handle({{"cmd", "ads"}})["banner"], "shown");

    open();
    EXPECT_DOUBLE_EQ(SoundRegistry::singleton().getSound("Sparkle").volume(), 0.2);
    EXPECT_EQ(host().totalMoney, 40) << "the progress is read again from the store";
    EXPECT_EQ(game.driver().handle({{"cmd", "ads"}})["banner"], "shown");
}

TEST_F(MemoryTest, MusicButtonSwitchesSoundAndShowsItsStateInTheNextGame) {
    start();
    toRewardScreen();
    open();
    EXPECT_EQ(game.driver().clipInfo("overlay/music_button")["frame"], 1);
    ASSERT_TRUE(game.driver().tap("overlay/music_button"));
    EXPECT_EQ(game.driver().clipInfo("overlay/music_button")["frame"], 2);
    EXPECT_FALSE(SoundRegistry::singleton().isSoundPlaying);

    memory().close();
    open();
    EXPECT_EQ(game.driver().clipInfo("overlay/music_button")["frame"], 2) << "effects are off";
}

// ---- turning cards ------------------------------------------------------------------------------

// A script of taps on cards named by role: "a1" and "a2" are the two cards of one face, "b1" a card of
// another face, and so on; "+S" waits S seconds. Each tap takes two display frames.
struct TurnCase {
    const char* name;
    std::vector<std::string> script;
    std::vector<std::string> faceUp;  // roles face up at the end
    const char* onePicked;            // role whose face is `onePicked`, "" for 0
    const char* secondPicked;
    int pairs;
    bool inputOpen;  // every covered card listens
    int pops;        // turns taken ("Pop" played)
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

const TurnCase kTurnCases[] = {
    {"first card opens", {"a1"}, {"a1"}, "a1", "", 0, true, 1},
    {"tap on the open card is ignored", {"a1", "a1", "a1"}, {"a1"}, "a1", "", 0, true, 1},
    {"pair found", {"a1", "a2"}, {"a1", "a2"}, "", "", 1, true, 2},
    {"tap on a found card is ignored", {"a1", "a2", "a1", "b1"}, {"a1", "a2", "b1"}, "b1", "", 1, true, 3},
    {"wrong pair stays open for most of the second", {"a1", "b1", "+0.9"}, {"a1", "b1"}, "a1", "b1", 0, false, 2},
    {"wrong pair turns back after the second", {"a1", "b1", "+1"}, {}, "", "", 0, true, 2},
    {"taps during the second are ignored",
     {"a1", "b1", "c1", "a2", "b1", "+0.5", "b2"},
     {"a1", "b1"},
     "a1",
     "b1",
     0,
     false,
     2},
    {"only the wrong pair turns back, found pairs stay",
     {"c1", "c2", "a1", "b1", "+1"},
     {"c1", "c2"},
     "",
     "",
     1,
     true,
     4},
    {"the wrong cards can be turned again afterwards", {"a1", "b1", "+1", "b2", "b1"}, {"b1", "b2"}, "", "", 1, true, 4},
};

class MemoryTurnTest : public MemoryTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(MemoryTurnTest, Script) {
    const TurnCase& c = GetParam();
    start();
    toRewardScreen();
    open();
    // Roles to cards: the faces in card order, so that "a" is the face of card 1's pair and so on.
    std::map<std::string, int> card;
    char role = 'a';
    for (int k = 1; k <= MemoryGame::kCards && role <= 'f'; ++k) {
        int face = memory().tileType[k - 1];
        if (std::any_of(card.begin(), card.end(), [&](auto& r) { return memory().tileType[r.second - 1] == face; }))
            continue;
        auto pair = cardsByFace()[face];
        card[std::string(1, role) + "1"] = pair[0];
        card[std::string(1, role) + "2"] = pair[1];
        ++role;
    }
    auto faceOf = [&](const std::string& r) { return r.empty() ? 0 : memory().tileType[card.at(r) - 1]; };
    size_t popsBefore = 0;
    for (const json& s : game.events("sounds")) popsBefore += s.value("name", "") == "Pop";

    for (const std::string& step : c.script) {
        if (step[0] == '+') game.advanceSeconds(std::stod(step.substr(1)));
        else ASSERT_TRUE(tap(card.at(step))) << step;
    }

    std::vector<int> expectedUp;
    for (const std::string& r : c.faceUp) expectedUp.push_back(card.at(r));
    std::sort(expectedUp.begin(), expectedUp.end());
    EXPECT_EQ(faceUpCards(), expectedUp);
    json f = fields();
    EXPECT_EQ(f["onePicked"], faceOf(c.onePicked));
    EXPECT_EQ(f["secondPicked"], faceOf(c.secondPicked));
    EXPECT_EQ(f["correctChosen3"], c.pairs);
    for (int k = 1; k <= MemoryGame::kCards; ++k)
        EXPECT_EQ(memory().listening(k), c.inputOpen && !memory().faceUp(k)) << "card " << k;
    size_t pops = 0;
    for (const json& s : game.events("sounds")) pops += s.value("name", "") == "Pop";
    EXPECT_EQ(pops - popsBefore, static_cast<size_t>(c.pops));
}

INSTANTIATE_TEST_SUITE_P(Memory, MemoryTurnTest, ::testing::ValuesIn(kTurnCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// ---- the end ------------------------------------------------------------------------------------

struct EndCase {
    const char* name;
    double homeAfterWin;  // seconds after the sixth pair that "home" is pressed; < 0 for never
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class MemoryEndTest : public MemoryTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MemoryEndTest, SixthPairShowsTheWinAndEndsWithOneCoinFlight) {
    const EndCase& c = GetParam();
    start();
    toRewardScreen();
    open();
    findPairs(5);
    ASSERT_EQ(fields()["correctChosen3"], 5);
    EXPECT_EQ(fields()["winShown"], false);
    ASSERT_EQ(coveredPairs().size(), 1u);
    std::vector<int> lastPair = coveredPairs()[0];
    ASSERT_TRUE(tap(lastPair[0]));
    ASSERT_TRUE(tap(lastPair[1]));
    // The second tap ran one frame after the click that won.
    EXPECT_EQ(fields()["correctChosen3"], 6);
    EXPECT_EQ(fields()["winShown"], true);
    EXPECT_TRUE(game.driver().clipInfo("overlay/OUTw")["visible"].get<bool>());
    std::weak_ptr<tvx::DisplayObject> weak = memory().weak_from_this();

    double elapsed = 1.0 / tvx::kFrameRate;
    if (c.homeAfterWin >= 0) {
        watch(c.homeAfterWin);
        elapsed += c.homeAfterWin;
        ASSERT_TRUE(game.driver().tap("overlay/home"));
        elapsed += 2.0 / tvx::kFrameRate;
        EXPECT_EQ(shown(), nullptr) << "home closes at once";
        EXPECT_EQ(flights(), 0);
    }
    watch(MemoryGame::kEndDelay - 0.1 - elapsed);
    EXPECT_EQ(flights(), 0) << "no flight before the end step";
    if (c.homeAfterWin < 0) {
        EXPECT_NE(shown(), nullptr);
    }
    watch(0.2);
    EXPECT_EQ(flights(), 1) << "the end step asks for game 2's flight";
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(weak.expired()) << "the game is off the screen and gone";
    watch(2);
    EXPECT_EQ(flights(), 1) << "and only once";
    if (hooks_) {
        EXPECT_EQ(hooks_->flights, std::vector<int>{MemoryGame::kGameNumber});
    }
}

const EndCase kEndCases[] = {
    {"won", -1},
    {"home_during_the_two_seconds", 0.5},
};

INSTANTIATE_TEST_SUITE_P(Memory, MemoryEndTest, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MemoryTest, HomeBeforeTheWinClosesWithNoCoinFlight) {
    start();
    toRewardScreen();
    open();
    findPairs(4);
    // A wrong pair waiting to turn back, too: its step goes with the game.
    auto left = coveredPairs();
    ASSERT_EQ(left.size(), 2u);
    ASSERT_TRUE(tap(left[0][0]));
    ASSERT_TRUE(tap(left[1][0]));
    ASSERT_EQ(fields()["secondPicked"], memory().tileType[left[1][0] - 1]);
    std::weak_ptr<tvx::DisplayObject> weak = memory().weak_from_this();
    Screen* below = host().currentScreen();

    ASSERT_TRUE(game.driver().tap("overlay/home"));
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(host().currentScreen(), below) << "the screen below stays";
    watch(3);
    EXPECT_EQ(flights(), 0);
}

}  // namespace
