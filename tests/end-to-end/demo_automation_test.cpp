// The automation protocol end to end: the real binary, headless, on the demo layout, driven through
// its standard input and output as a tester's script would drive it.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/child_game.h"

namespace {

using json = nlohmann::json;
using tvx::test::Clock;
namespace fs = std::filesystem;

// Width and height from a PNG's header: the signature, then the IHDR chunk.
std::optional<std::pair<uint32_t, uint32_t>> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(sig, sig + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR") return std::nullopt;
    auto be = [&](int at) {
        return uint32_t(h[at]) << 24 | uint32_t(h[at + 1]) << 16 | uint32_t(h[at + 2]) << 8 | uint32_t(h[at + 3]);
    };
    return std::pair{be(16), be(20)};
}

class DemoAutomation : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("TOVANIX_BIN");
        ASSERT_TRUE(bin && *bin) << "TOVANIX_BIN must name the game binary";
        char tmpl[] = "/tmp/tovanix-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        tmp_ = tmpl;
        game_ = std::make_unique<tvx::test::ChildGame>(
            std::vector<std::string>{bin, "--headless", "--automation", "--assets",
                                     TOVANIX_SOURCE_DIR "/tests/runtime/demo", "--data-dir", (tmp_ / "data").string()});
        ASSERT_TRUE(game_->started());
    }
    void TearDown() override {
        game_.reset();
        std::error_code ec;
        fs::remove_all(tmp_, ec);
    }

    // One request, one reply line, which must be a JSON object with "ok".
    json ask(const json& request) { return askLine(request.dump()); }
    json askLine(const std::string& line) {
        // After one missing reply the rest would each wait out the limit too: fail them at once.
        if (silent_) {
            ADD_FAILURE() << "not sent, the game stopped answering: " << line;
            return json::object();
        }
        EXPECT_TRUE(game_->send(line)) << "the game stopped reading: " << line;
        auto reply = game_->readLine();
        if (!reply) {
            silent_ = true;
            ADD_FAILURE() << "no reply within the time limit to: " << line;
            return json::object();
        }
        json r = json::parse(*reply, nullptr, false);
        EXPECT_TRUE(r.is_object() && r.contains("ok")) << "not a reply line: " << *reply;
        return r.is_object() ? r : json::object();
    }

    fs::path tmp_;
    std::unique_ptr<tvx::test::ChildGame> game_;
    bool silent_ = false;
};

TEST_F(DemoAutomation, DriveTheDemoThenQuitCleanly) {
    json btn = ask({{"cmd", "clip"}, {"path", "main/playBtn"}});
    ASSERT_EQ(btn.value("ok", false), true) << btn.dump();
    ASSERT_EQ(btn["exists"], true) << btn.dump();
    EXPECT_EQ(btn["totalFrames"], 2);
    EXPECT_EQ(btn["frame"], 1);

    // The press goes to whatever is on top at the button's centre: the button itself.
    json press = ask({{"cmd", "press"}, {"path", "main/playBtn"}});
    ASSERT_EQ(press.value("ok", false), true) << press.dump();
    EXPECT_EQ(press["hit"], "main/playBtn") << press.dump();
    EXPECT_EQ(press["reached"], true) << press.dump();
    json pressed = ask({{"cmd", "clip"}, {"path", "main/playBtn"}});
    EXPECT_GE(pressed.value("frame", 0), 1);
    EXPECT_LE(pressed.value("frame", 0), 2);
    json release = ask({{"cmd", "release"}});
    EXPECT_EQ(release["wasDown"], true) << release.dump();

    // The clock moves only when told: the coin's turning face holds still between requests and moves
    // when frames are run.
    auto face = [&] { return ask({{"cmd", "clip"}, {"path", "main/coin/face"}}).value("scaleX", -1.0); };
    double before = face();
    EXPECT_EQ(face(), before);
    json adv = ask({{"cmd", "advance"}, {"frames", 3}});
    ASSERT_EQ(adv.value("ok", false), true) << adv.dump();
    EXPECT_EQ(adv["ran"], 3);
    EXPECT_NE(face(), before);

    json ghost = ask({{"cmd", "clip"}, {"path", "main/ghost"}});
    EXPECT_EQ(ghost["exists"], true);
    EXPECT_EQ(ghost["onStage"], false);
    EXPECT_EQ(ask({{"cmd", "clip"}, {"path", "main/score_txt"}})["text"], "123");

    fs::path shot = tmp_ / "shot.png";
    json s = ask({{"cmd", "screenshot"}, {"path", shot.string()}});
    EXPECT_EQ(s.value("ok", false), true) << s.dump();
    auto size = pngSize(shot);
    ASSERT_TRUE(size.has_value()) << "no PNG at " << shot;
    EXPECT_EQ(size->first, 800u);
    EXPECT_EQ(size->second, 1280u);

    for (const char* garbage : {"garbage", "{", "[]", "{\"cmd\":\"nope\"}", "{\"cmd\":\"advance\",\"frames\":-5}",
                                "{\"cmd\":\"clip\",\"path\":\"\"}"}) {
        json r = askLine(garbage);
        EXPECT_EQ(r["ok"], false) << garbage;
        EXPECT_TRUE(r["error"].is_string()) << garbage;
    }
    // Still answering after the garbage.
    EXPECT_EQ(ask({{"cmd", "state"}})["roots"]["main"], true);

    EXPECT_EQ(ask({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game_->readLine(std::chrono::seconds(10)), std::nullopt) << "output after quit: " << game_->unread();
    EXPECT_EQ(game_->waitExit(std::chrono::seconds(10)), 0);
}

TEST_F(DemoAutomation, EndOfInputEndsTheGame) {
    EXPECT_EQ(ask({{"cmd", "advance"}, {"frames", 1}})["ok"], true);
    game_->closeInput();
    EXPECT_EQ(game_->waitExit(std::chrono::seconds(10)), 0);
}

}  // namespace
