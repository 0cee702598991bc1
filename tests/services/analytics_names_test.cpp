// The names the game sends to analytics: each call reaches the events reply exactly once with exactly
// its fields, the recipe is written as a plain decimal, and nothing goes out without the service.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/platform.h"
#include "services/analytics_names.h"
#include "tests/support/game_fixture.h"

namespace tvx::test {
namespace {

using json = nlohmann::json;

// Gives the analytics hits from one events reply, in order, without their "time", which no
// expected value could state. The rest of each hit stays whole, so comparing with a literal list
// also fails on an extra field.
std::vector<json> analyticsData(Driver& driver) {
    std::vector<json> out;
    json events = driver.events();
    for (json e : events["analytics"]) {
        e.erase("time");
        out.push_back(e);
    }
    return out;
}

class OfflineAnalytics final : public Analytics {
public:
    using Analytics::Analytics;
    // Reports the service as missing, while the counter below still records a hit that gets as far
    // as deliver().
    bool available() const override { return false; }
    int delivered = 0;

protected:
    void deliver(const nlohmann::ordered_json&) override { ++delivered; }
};

TEST(AnalyticsNames, EachCallIsOneHitWithExactlyItsFields) {
    Game game;
    game.start();
    Driver& driver = game.driver();
    // The exact comparison below needs these earlier hits taken out of the reply first.
    driver.events();  // whatever start-up sent

    sendScreenView("Titlescreen");
    // The recipe is joined to the name without a separator, so "Kitchen" and 5 give "Kitchen5"; a
    // name sent without a recipe, like "Level3", stays as it is.
    sendScreenView("Kitchen", 5);
    sendScreenView("CakeDecoration", 9);
    sendScreenView("Level3");
    sendEvent("FullScreenBanner", "clicked2");
    EXPECT_EQ(analyticsData(driver), (std::vector<json>{
                                         {{"type", "screen"}, {"name", "Titlescreen"}},
                                         {{"type", "screen"}, {"name", "Kitchen5"}},
                                         {{"type", "screen"}, {"name", "CakeDecoration9"}},
                                         {{"type", "screen"}, {"name", "Level3"}},
                                         {{"type", "event"}, {"category", "FullScreenBanner"}, {"action", "clicked2"}},
                                     }));
}

TEST(AnalyticsNames, NothingIsSentWhileTheServiceIsMissing) {
    Game game;
    game.start();
    Driver& driver = game.driver();
    driver.events();
    auto offline = std::make_unique<OfflineAnalytics>(game.rt());
    // Taken before the move: the platform owns the client afterwards, and the counter is read
    // through this reference.
    OfflineAnalytics& client = *offline;
    game.platform().analytics = std::move(offline);

    sendScreenView("LevelSelect");
    sendScreenView("Fridge", 3);
    sendEvent("FullScreenBanner", "showed");
    EXPECT_TRUE(analyticsData(driver).empty());
    // The empty reply alone would prove little, since this client's deliver() only counts; zero
    // here shows that no call reached it.
    EXPECT_EQ(client.delivered, 0);
}

}  // namespace
}  // namespace tvx::test
