// The automation driver in process: refused requests, paths, clip info, input that goes through the
// stage as a finger would, virtual time, the event log, fields, state and the commands around them.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runtime/automation.h"
#include "runtime/backend.h"
#include "runtime/clip.h"
#include "runtime/picture.h"
#include "runtime/runtime.h"

namespace tvx {
namespace {

using json = nlohmann::json;

// Sends one-line JSON commands to a Driver over a real Runtime and checks the replies against the
// runtime's own state. The fixture builds a small display tree and registers its roots. A test's
// line then goes through send() or ok() into Driver::handleLine, which acts on the stage,
// scheduler, log or device, and the parsed reply comes back. The listeners on the button share the
// counters clicks and downs, so a test can tell a press from a completed click. Frames run only
// when a command asks for them, so frame numbers and times can be compared exactly.
class FakeDevice : public Device {
public:
    int screenWidth() const override { return 400; }
    int screenHeight() const override { return 640; }
    bool openURL(const std::string&) override { return true; }
    void exit() override { exit_ = true; }
    bool exitRequested() const override { return exit_; }

private:
    bool exit_ = false;
};

// Only the screenshot is faked: everything else the driver does goes through the real runtime.
class FakeBackend : public Backend {
public:
    explicit FakeBackend(Runtime& rt) : rt_(rt) {}
    Runtime& runtime() override { return rt_; }
    bool screenshot(const std::string& path, std::string& error) override {
        // The path is recorded before the outcome is decided, so a shot that is made to fail is
        // listed too. A test that checks shots must do so before it provokes a failure, or count
        // that one as well.
        shots.push_back(path);
        if (!failWith.empty()) error = failWith;
        return failWith.empty();
    }
    bool headless() const override { return true; }
    std::vector<std::string> shots;
    // Empty means screenshots succeed. Other text makes each later one fail with that text as its
    // error, until a test clears it.
    std::string failWith;

private:
    Runtime& rt_;
};

class Oven : public Clip {
public:
    Oven() : Clip(nullptr, nullptr) {}
    void describeFields(json& out) const override {
        // The base class fills its fields first, so the two keys set below are added to them and
        // win if a name is the same.
        Clip::describeFields(out);
        out["temperature"] = 180;
        out["loaves"] = json::array({"rye", "bun"});
    }
};

// A stage of half the design size, so every design point and bounds box must be converted:
//   main (clip, root "main")
//     btn   clip with a 100 x 50 picture at stage (50, 100): design box [100, 200, 200, 100]
//     lid   container of a picture over the button, drawn above it
//     score text field "123"
//     ghost hidden container holding "inner"
//     oven  clip describing its own fields
//   overlay root: a container that is not on the stage; screen root: registered but absent.
class AutomationTest : public ::testing::Test {
protected:
    // Construction follows the order of the member declarations, not of this list: device, rt,
    // backend, driver. Each one takes the one before it by reference, so those four members must
    // stay declared in that order.
    AutomationTest() : rt(device), backend(rt), driver(backend) {
        rt.stage->stageWidth = 400;
        rt.stage->stageHeight = 640;
        art.width = 100;
        art.height = 50;

        main = Clip::create();
        main->name = "main";
        rt.stage->addChild(main);
        // A root is a function that is asked for its object, not a stored pointer. It hands out a
        // raw pointer, and the shared_ptr member of the fixture keeps the object alive behind it.
        rt.roots["main"] = [this] { return main.get(); };

        btn = Clip::create();
        btn->name = "btn";
        btn->x = 50;
        btn->y = 100;
        auto pic = Picture::create(&art);
        pic->name = "pic";
        btn->addChild(pic);
        main->addChild(btn);
        // Clicks and presses are counted apart: a press that is released elsewhere raises downs
        // and leaves clicks as it was.
        btn->addEventListener(EventType::Click, [this](Event&) { ++clicks; });
        btn->addEventListener(EventType::MouseDown, [this](Event&) { ++downs; });

        lid = Container::create();
        lid->name = "lid";
        lid->x = 50;
        lid->y = 100;
        lid->addChild(Picture::create(&art));
        // The order of the addChild calls matters twice. Later children lie on top, so the lid
        // covers the button, and the '#' paths count in the same order: btn is main/#0, lid
        // main/#1, score main/#2. Put new children at the end to keep those numbers.
        main->addChild(lid);

        TextStyle style;
        style.width = 80;
        style.height = 20;
        score = TextField::create(style, "123");
        score->name = "score";
        main->addChild(score);

        auto ghost = Container::create();
        ghost->name = "ghost";
        ghost->visible = false;
        auto inner = Container::create();
        inner->name = "inner";
        ghost->addChild(inner);
        main->addChild(ghost);

        auto oven = std::make_shared<Oven>();
        oven->name = "oven";
        main->addChild(oven);

        // Registered as a root but never added to the stage, so its path resolves while a press or
        // tap on it has nowhere to land.
        overlay = Container::create();
        rt.roots["overlay"] = [this] { return overlay.get(); };
        // This root's name is known but its function gives null, which must be answered like a
        // path that leads nowhere, not dereferenced.
        rt.roots["screen"] = [] { return static_cast<DisplayObject*>(nullptr); };
    }

    // Sends one raw line and parses the reply. A line break inside the reply would split it in two
    // for a client that reads by line, so that fails the test. A reply that is not valid JSON
    // makes json::parse throw, which also fails it. Use this directly where a refusal is expected.
    json send(const std::string& line) {
        std::string out = driver.handleLine(line);
        EXPECT_EQ(out.find('\n'), std::string::npos) << out;
        return json::parse(out);
    }
    // For requests that must succeed. A reply without an "ok" field counts as false, and the
    // failure message shows both the request and the reply.
    json ok(const std::string& line) {
        json r = send(line);
        EXPECT_EQ(r.value("ok", false), true) << line << " -> " << r.dump();
        return r;
    }

    FakeDevice device;
    Runtime rt;
    FakeBackend backend;
    Driver driver;
    ArtDef art;
    std::shared_ptr<Clip> main, btn;
    std::shared_ptr<Container> lid;
    std::shared_ptr<TextField> score;
    std::shared_ptr<Container> overlay;
    int clicks = 0, downs = 0;
};

TEST_F(AutomationTest, RefusedRequestsGetOneErrorLineAndChangeNothing) {
    struct Case {
        std::string line, error;
    };
    // Each row holds a line and a piece of the error it must give; only that piece is compared, so
    // the wording around it may change. The 40 brackets are balanced and valid JSON, so depth
    // alone refuses them. 1e300 seconds would not fit any integer type, so the upper limit has to
    // be tested before the value becomes a frame count.
    const std::vector<Case> cases = {
        {"not json", "malformed JSON"},
        {"{\"cmd\":\"advance\",", "malformed JSON"},
        {"", "empty line"},
        {"   \r", "empty line"},
        {std::string(40, '[') + std::string(40, ']'), "nested too deeply"},
        {"[1,2]", "must be a JSON object"},
        {"\"advance\"", "must be a JSON object"},
        {"{}", "missing field 'cmd'"},
        {R"({"cmd":5})", "'cmd' must be a string"},
        {R"({"cmd":"fly"})", "unknown command 'fly'"},
        {R"({"cmd":"advance"})", "give one of"},
        {R"({"cmd":"advance","frames":1,"seconds":1})", "give one of"},
        {R"({"cmd":"advance","frame":3})", "unknown field 'frame'"},
        {R"({"cmd":"advance","frames":-1})", "negative"},
        {R"({"cmd":"advance","seconds":-0.5})", "negative"},
        {R"({"cmd":"advance","frames":"3"})", "must be a number"},
        {R"({"cmd":"advance","frames":true})", "must be a number"},
        {R"({"cmd":"advance","frames":1.5})", "whole number"},
        {R"({"cmd":"advance","frames":1e12})", "at most"},
        {R"({"cmd":"advance","seconds":1e300})", "at most"},
        {R"({"cmd":"clip"})", "missing field 'path'"},
        {R"({"cmd":"clip","path":7})", "'path' must be a string"},
        {R"({"cmd":"clip","path":""})", "empty path"},
        {R"({"cmd":"clip","path":"main//btn"})", "empty segment"},
        {R"({"cmd":"clip","path":"/main"})", "empty segment"},
        {R"({"cmd":"clip","path":"main/"})", "empty segment"},
        {R"({"cmd":"clip","path":"main/#x"})", "bad index"},
        {R"({"cmd":"clip","path":"main/#-1"})", "bad index"},
        {R"({"cmd":"fields","path":"#0/btn"})", "root name"},
        {R"({"cmd":"press","path":"main/nothing"})", "nothing at 'main/nothing'"},
        {R"({"cmd":"tap","path":"overlay"})", "not on the stage"},
        {R"({"cmd":"press","x":10})", "both 'x' and 'y'"},
        {R"({"cmd":"press","path":"main/btn","x":1,"y":2})", "not both"},
        {R"({"cmd":"tap"})", "give 'path' or 'x' and 'y'"},
        {R"({"cmd":"move","x":"a","y":1})", "'x' must be a number"},
        {R"({"cmd":"key","type":"down"})", "missing field 'key'"},
        {R"({"cmd":"key","key":"back"})", "missing field 'type'"},
        {R"({"cmd":"key","key":"home","type":"down"})", "key must be"},
        {R"({"cmd":"key","key":"back","type":"sideways"})", "type must be"},
        {R"({"cmd":"swipe","dx":2})", "-1, 0 or 1"},
        {R"({"cmd":"swipe","dx":0,"dy":0})", "needs a direction"},
        {R"({"cmd":"app","event":"sleep"})", "event must be"},
        {R"({"cmd":"clock","hours":"x"})", "must be a number"},
        {R"({"cmd":"clock","hours":1e9})", "at most"},
        {R"({"cmd":"screenshot"})", "missing field 'path'"},
        {R"({"cmd":"screenshot","path":""})", "must name the file"},
        {R"({"cmd":"screenshot","path":"a\u0000b.png"})", "NUL"},
        {R"({"cmd":"quit","now":true})", "unknown field 'now'"},
    };
    // All rows go to the same driver, so this also shows that a refused line does not spoil the
    // next one. A missing error text reads as "" and fails the search.
    for (const auto& c : cases) {
        json r = send(c.line);
        EXPECT_EQ(r["ok"], false) << c.line;
        EXPECT_NE(r.value("error", "").find(c.error), std::string::npos) << c.line << " -> " << r.dump();
    }
    // Checked once after the whole table: no row ran a frame, pressed the button, took a
    // screenshot, moved the clock or asked to quit. Several rows name a real command with one bad
    // field, so fields must be checked before the command acts.
    EXPECT_EQ(rt.scheduler.frame(), 0);
    EXPECT_EQ(downs, 0);
    EXPECT_TRUE(backend.shots.empty());
    EXPECT_EQ(device.clockOffsetHours, 0);
    EXPECT_FALSE(driver.quitRequested());
}

TEST_F(AutomationTest, ClipInfoReportsPropertiesAndDesignBounds) {
    btn->rotation = 0;
    btn->alpha = 0.5;
    json b = ok(R"({"cmd":"clip","path":"main/btn"})");
    EXPECT_EQ(b["exists"], true);
    EXPECT_EQ(b["kind"], "clip");
    EXPECT_EQ(b["frame"], 1);
    EXPECT_EQ(b["totalFrames"], 1);
    EXPECT_TRUE(b["label"].is_null());
    EXPECT_EQ(b["x"], 50);  // its own coordinates, unconverted
    EXPECT_EQ(b["alpha"], 0.5);
    EXPECT_EQ(b["onStage"], true);
    // The 100 x 50 picture at stage (50, 100) doubles to design [100, 200, 200, 100]. The json
    // type compares numbers by value, so whole numbers here match doubles in the reply.
    EXPECT_EQ(b["bounds"], json::array({100, 200, 200, 100}));
    EXPECT_EQ(b["children"], json::array({"pic"}));
    EXPECT_TRUE(b["text"].is_null());

    json t = ok(R"({"cmd":"clip","path":"main/score"})");
    EXPECT_EQ(t["kind"], "text");
    EXPECT_EQ(t["text"], "123");
    EXPECT_TRUE(t["frame"].is_null());
    EXPECT_TRUE(t["children"].is_null());

    // Visible itself, but under a hidden parent: not shown on the stage.
    json inner = ok(R"({"cmd":"clip","path":"main/ghost/inner"})");
    EXPECT_EQ(inner["visible"], true);
    EXPECT_EQ(inner["onStage"], false);

    // '#1' counts from zero in the order of adding: btn is 0, lid is 1. This reaches children that
    // have no name, such as the lid's picture.
    json byIndex = ok(R"({"cmd":"clip","path":"main/#1"})");
    EXPECT_EQ(byIndex["name"], "lid");
    EXPECT_EQ(byIndex["kind"], "container");
    EXPECT_EQ(ok(R"({"cmd":"clip","path":"main/btn/#0"})")["kind"], "picture");

    json off = ok(R"({"cmd":"clip","path":"overlay"})");
    // Existing and being on the stage are separate answers. Off the stage there is no design
    // position to report, so bounds is null rather than an empty box.
    EXPECT_EQ(off["exists"], true);
    EXPECT_EQ(off["onStage"], false);
    EXPECT_TRUE(off["bounds"].is_null());

    // Bytes that are not UTF-8 still give one valid reply line.
    score->setText("\xff\xfe");
    // By default the JSON library throws when it writes a string that is not UTF-8, and the byte
    // 0xff never occurs in UTF-8, so the driver has to deal with such text before or while it
    // writes the reply.
    EXPECT_EQ(ok(R"({"cmd":"clip","path":"main/score"})")["exists"], true);
}

// A well-formed path that leads nowhere is a normal answer for clip and fields, with ok true and
// exists false. Only a malformed path is an error.
TEST_F(AutomationTest, UnresolvedPathsAnswerExistsFalse) {
    struct Case {
        std::string path, missing;
    };
    for (const Case& c : std::vector<Case>{{"main/nope", "nope"},
                                           {"main/#9", "#9"},
                                           {"main/score/deeper", "deeper"},  // a leaf has no children
                                           {"screen", "screen"},
                                           {"nosuchroot/btn", "nosuchroot"}}) {
        json r = ok(json{{"cmd", "clip"}, {"path", c.path}}.dump());
        EXPECT_EQ(r["exists"], false) << c.path;
        // The first segment that could not be followed is named, not the whole path:
        // "nosuchroot/btn" stops at "nosuchroot" and "main/score/deeper" at "deeper".
        EXPECT_EQ(r["missing"], c.missing) << c.path;
        EXPECT_EQ(ok(json{{"cmd", "fields"}, {"path", c.path}}.dump())["exists"], false);
    }
    // The C++ calls keep the same split: null for a path that finds nothing, an exception for one
    // that is badly written.
    EXPECT_EQ(driver.resolve("main/nope"), nullptr);
    EXPECT_THROW(driver.clipInfo("main//btn"), std::invalid_argument);
}

TEST_F(AutomationTest, TapReachesWhateverIsOnTop) {
    struct Case {
        bool lidTakesPointer;
        std::string hit;
        bool reached;
        int clicks;
    };
    // The tap aims at the button both times. With the lid taking the pointer, the lid is hit and
    // the button hears nothing; with mouseEnabled off, the pointer passes through to the button. A
    // tap on a covered control is still ok, so callers must look at "reached".
    for (const Case& c : std::vector<Case>{{true, "main/lid", false, 0}, {false, "main/btn", true, 1}}) {
        clicks = 0;
        lid->mouseEnabled = c.lidTakesPointer;
        int64_t before = rt.scheduler.frame();
        json r = ok(R"({"cmd":"tap","path":"main/btn"})");
        EXPECT_EQ(r["hit"], c.hit);
        EXPECT_EQ(r["reached"], c.reached);
        // The middle of the button's design box: 100 + 200 / 2 = 200 and 200 + 100 / 2 = 250. The
        // lid changes what is hit, not where the tap lands.
        EXPECT_EQ(r["at"], json::array({200, 250}));
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(rt.scheduler.frame(), before + 2);  // one frame held down, one after the release
    }
}

TEST_F(AutomationTest, PressMoveReleaseAtDesignPoints) {
    lid->mouseEnabled = false;
    json p = ok(R"({"cmd":"press","x":110,"y":210})");  // stage (55, 105): inside the button
    EXPECT_EQ(p["hit"], "main/btn");
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(rt.stage->pointerIsDown());
    EXPECT_DOUBLE_EQ(rt.stage->pointer().x, 55);
    EXPECT_DOUBLE_EQ(rt.stage->pointer().y, 105);

    // Design (120, 220) is stage (60, 110), still inside the button, which spans 50 to 150 by 100
    // to 150. The release below gives no point and happens there, so it completes a click.
    ok(R"({"cmd":"move","x":120,"y":220})");
    json r = ok(R"({"cmd":"release"})");  // where the pointer is
    EXPECT_EQ(r["wasDown"], true);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rt.scheduler.frame(), 0);  // press, move and release leave the clock alone

    // Pressed on the button, released over nothing: no click.
    ok(R"({"cmd":"press","path":"main/btn"})");
    // Design (790, 10) is stage (395, 5), where no child lies, so the stage itself is reported as
    // hit.
    json away = ok(R"({"cmd":"release","x":790,"y":10})");
    EXPECT_EQ(away["hit"], "stage");
    EXPECT_EQ(clicks, 1);
}

// A finger goes down only on the 800 x 1280 screen: places off it are refused, a control parked wholly off
// it cannot be pressed, and one that is partly on it is pressed where it shows. Moves and releases may
// leave the screen, as a finger sliding off its edge does.
TEST_F(AutomationTest, AFingerGoesDownOnlyOnTheScreen) {
    // Adds a button-sized clip whose presses count in the fixture's downs, so one check below
    // covers these clips and the original button together.
    auto place = [&](const char* name, double stageX, double stageY) {
        auto c = Clip::create();
        c->name = name;
        c->x = stageX;
        c->y = stageY;
        c->addChild(Picture::create(&art));
        c->addEventListener(EventType::MouseDown, [this](Event&) { ++downs; });
        main->addChild(c);
    };
    place("parked", 450, 0);  // design [900, 0, 200, 100]: past the right edge
    place("edge", 375, 300);  // design [750, 600, 200, 100]: its left quarter shows

    struct Refused {
        std::string line, error;
    };
    const std::vector<Refused> refused = {
        {R"({"cmd":"press","x":900,"y":100})", "off the 800 x 1280 screen"},
        {R"({"cmd":"press","x":-1,"y":100})", "off the 800 x 1280 screen"},
        {R"({"cmd":"tap","x":100,"y":1281})", "off the 800 x 1280 screen"},
        {R"({"cmd":"press","path":"main/parked"})", "'main/parked' is off the screen"},
        {R"({"cmd":"tap","path":"main/parked"})", "'main/parked' is off the screen"},
    };
    for (const auto& c : refused) {
        json r = send(c.line);
        EXPECT_EQ(r["ok"], false) << c.line;
        EXPECT_NE(r.value("error", "").find(c.error), std::string::npos) << c.line << " -> " << r.dump();
    }
    // By path, the C++ calls answer false when the control cannot be reached; by point, they
    // throw, because the caller chose a place that does not exist on the screen.
    EXPECT_FALSE(driver.press("main/parked"));
    EXPECT_FALSE(driver.tap("main/parked"));
    EXPECT_THROW(driver.press(Point{900, 100}), std::invalid_argument);
    EXPECT_THROW(driver.tap(Point{100, -5}), std::invalid_argument);
    EXPECT_EQ(downs, 0);
    EXPECT_FALSE(rt.stage->pointerIsDown());
    EXPECT_EQ(rt.scheduler.frame(), 0);

    json r = ok(R"({"cmd":"press","path":"main/edge"})");
    // The middle of the part that shows, not of the whole box. The design box runs from x 750 to
    // 950 but the screen ends at 800, so x is (750 + 800) / 2 = 775; y is 600 + 100 / 2 = 650. The
    // whole box's middle, 850, would be off the screen.
    EXPECT_EQ(r["at"], json::array({775, 650}));
    EXPECT_EQ(r["hit"], "main/edge");
    EXPECT_EQ(downs, 1);
    ok(R"({"cmd":"move","x":900,"y":650})");
    ok(R"({"cmd":"release","x":-50,"y":650})");
    // Both limits belong to the screen: 1280 is accepted here, while 1281 was refused above.
    ok(R"({"cmd":"press","x":800,"y":1280})");  // the corner is still the screen
}

TEST_F(AutomationTest, AdvanceMovesVirtualTime) {
    struct Case {
        std::string args;
        int ran;
    };
    // The clock is never reset between rows, so frame and time are compared with the running sum:
    // 3, 3, 18, 19, 21. Seconds become frames at 30 a second, rounded to the nearest, so 0.5 gives
    // 15. A whole number written as 2.0 is accepted, unlike 1.5.
    int64_t total = 0;
    for (const Case& c : std::vector<Case>{{R"("frames":3)", 3},
                                           {R"("frames":0)", 0},
                                           {R"("seconds":0.5)", 15},
                                           {R"("seconds":0.02)", 1},  // 0.6 frames rounds to one
                                           {R"("frames":2.0)", 2}}) {
        json r = ok(R"({"cmd":"advance",)" + c.args + "}");
        total += c.ran;
        EXPECT_EQ(r["ran"], c.ran) << c.args;
        EXPECT_EQ(r["frame"], total);
        EXPECT_DOUBLE_EQ(r["time"].get<double>(), total / 30.0);
    }
}

TEST_F(AutomationTest, AdvanceStopsWhenTheGameExits) {
    rt.appScope.onFrame([this] {
        // The frame number has already gone up when frame handlers run, so this fires during the
        // fourth frame. That frame is finished and counted, and the other 96 are not run.
        if (rt.scheduler.frame() == 4) device.exit();
    });
    json r = ok(R"({"cmd":"advance","frames":100})");
    EXPECT_EQ(r["ran"], 4);
    EXPECT_EQ(r["exitRequested"], true);
}

TEST_F(AutomationTest, AGameFaultIsReportedAndTheDriverCarriesOn) {
    bool thrown = false;
    rt.appScope.onFrame([&] {
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("oven exploded");
        }
    });
    json r = send(R"({"cmd":"advance","frames":1})");
    EXPECT_EQ(r["ok"], false);
    EXPECT_NE(r["error"].get<std::string>().find("oven exploded"), std::string::npos);
    // The reply says frame 2, so the frame that threw still counted. The handler throws just once,
    // which lets this second advance succeed.
    EXPECT_EQ(ok(R"({"cmd":"advance","frames":1})")["frame"], 2);
}

TEST_F(AutomationTest, EventsDrainByKind) {
    rt.log.record("sounds", {{"id", "pop"}}, 0.5);
    rt.log.record("urls", "https://example.org/", 1.0);
    rt.debug("hello");
    json e = ok(R"({"cmd":"events"})");
    // A record given as an object keeps its keys and gains the time passed along with it; one
    // given as a string is stored under "text".
    ASSERT_EQ(e["sounds"].size(), 1u);
    EXPECT_EQ(e["sounds"][0]["id"], "pop");
    EXPECT_EQ(e["sounds"][0]["time"], 0.5);
    EXPECT_EQ(e["urls"][0]["text"], "https://example.org/");
    EXPECT_EQ(e["debug"][0]["text"], "hello");
    rt.log.record("sounds", {{"name", "Pop"}, {"t", 2.0}}, 2.0);
    // A record that carries its own "t" is left as it is, with no "time" added. It sits at index 0
    // because the earlier events call had already emptied the log.
    EXPECT_EQ(ok(R"({"cmd":"events"})")["sounds"][0], (json{{"name", "Pop"}, {"t", 2.0}})) << "its own time is kept";
    EXPECT_TRUE(e["analytics"].empty());

    json again = ok(R"({"cmd":"events"})");
    // Kinds with nothing to report are empty as well, so a client can loop over all four without
    // checking first.
    for (const char* k : {"sounds", "analytics", "urls", "debug"}) EXPECT_TRUE(again[k].empty()) << k;
}

TEST_F(AutomationTest, FieldsComeFromTheObject) {
    json f = ok(R"({"cmd":"fields","path":"main/oven"})");
    EXPECT_EQ(f["exists"], true);
    EXPECT_EQ(f["fields"]["temperature"], 180);
    EXPECT_EQ(f["fields"]["loaves"], json::array({"rye", "bun"}));
    EXPECT_EQ(ok(R"({"cmd":"fields","path":"main/score"})")["fields"]["text"], "123");
    // A clip with no fields of its own to add still answers with an object, not null.
    EXPECT_TRUE(ok(R"({"cmd":"fields","path":"main/btn"})")["fields"].is_object());
}

TEST_F(AutomationTest, StateListsRootsAndParts) {
    rt.stateParts["host"] = [] { return json{{"frame", 3}}; };
    // The return type must be written out: the body only throws, so it would otherwise be deduced
    // as void and give no json.
    rt.stateParts["broken"] = []() -> json { throw std::runtime_error("no progress yet"); };
    json s = ok(R"({"cmd":"state"})");
    // "stage" is listed although the fixture did not register it, and "screen" is false because
    // its function gives null.
    EXPECT_EQ(s["roots"], json({{"stage", true}, {"main", true}, {"overlay", true}, {"screen", false}}));
    EXPECT_EQ(s["host"]["frame"], 3);
    // A part that throws puts its error under its own name, and the other parts and the roots are
    // still reported.
    EXPECT_EQ(s["broken"]["error"], "no progress yet");
    EXPECT_EQ(s["frame"], 0);
}

TEST_F(AutomationTest, KeysSwipesAndAppStateReachTheStage) {
    std::vector<std::string> seen;
    rt.stage->addEventListener(EventType::KeyDown, [&](Event& e) {
        // Only Back is prevented, and only on KeyDown. That is why the "other" key and the release
        // of Back both answer false; the release also leaves no entry in seen, since nothing
        // listens for it.
        if (e.key == Key::Back) e.preventDefault();
        seen.push_back("down");
    });
    rt.stage->addEventListener(EventType::Swipe, [&](Event& e) {
        seen.push_back("swipe " + std::to_string(e.offsetX) + "," + std::to_string(e.offsetY));
    });
    rt.stage->addEventListener(EventType::Deactivate, [&](Event&) { seen.push_back("deactivate"); });
    rt.stage->addEventListener(EventType::Activate, [&](Event&) { seen.push_back("activate"); });

    EXPECT_EQ(ok(R"({"cmd":"key","key":"back","type":"down"})")["prevented"], true);
    EXPECT_EQ(ok(R"({"cmd":"key","key":"other","type":"down"})")["prevented"], false);
    EXPECT_EQ(ok(R"({"cmd":"key","key":"back","type":"up"})")["prevented"], false);
    // A direction left out counts as 0, so this arrives as "-1,0". The point is optional too, as
    // the next swipe shows by giving one.
    ok(R"({"cmd":"swipe","dx":-1})");
    ok(R"({"cmd":"swipe","dx":0,"dy":1,"x":200,"y":250})");
    ok(R"({"cmd":"app","event":"deactivate"})");
    ok(R"({"cmd":"app","event":"activate"})");
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "down", "swipe -1,0", "swipe 0,1", "deactivate", "activate"}));
}

TEST_F(AutomationTest, ClockScreenshotAndQuit) {
    ok(R"({"cmd":"clock","hours":5})");
    // Hours add to the offset already set rather than replacing it: 5 - 1.5 = 3.5. Fractions and
    // negative steps are allowed.
    EXPECT_EQ(ok(R"({"cmd":"clock","hours":-1.5})")["offsetHours"], 3.5);
    EXPECT_DOUBLE_EQ(device.clockOffsetHours, 3.5);

    EXPECT_EQ(ok(R"({"cmd":"screenshot","path":"/tmp/x/shot.png"})")["path"], "/tmp/x/shot.png");
    EXPECT_EQ(backend.shots, std::vector<std::string>{"/tmp/x/shot.png"});
    backend.failWith = "disk full";
    json failed = send(R"({"cmd":"screenshot","path":"/tmp/x/shot.png"})");
    EXPECT_EQ(failed["ok"], false);
    EXPECT_NE(failed["error"].get<std::string>().find("disk full"), std::string::npos);

    EXPECT_FALSE(driver.quitRequested());
    ok(R"({"cmd":"quit"})");
    EXPECT_TRUE(driver.quitRequested());
}

TEST_F(AutomationTest, CppFormsMatchTheProtocol) {
    lid->mouseEnabled = false;
    EXPECT_TRUE(driver.tap("main/btn"));
    EXPECT_EQ(clicks, 1);
    // A tap that finds nothing returns false and runs no frames, which the time check below
    // depends on.
    EXPECT_FALSE(driver.tap("main/missing"));
    EXPECT_FALSE(driver.press("overlay"));
    driver.tap(Point{200, 250});
    EXPECT_EQ(clicks, 2);
    // Returns the clock's time, not the span just run. The two taps that landed took two frames
    // each, so it starts from 4 / 30 and gains one second. Another tap or advance above this line
    // would change the number.
    EXPECT_DOUBLE_EQ(driver.advanceSeconds(1), 4 / 30.0 + 1);
    EXPECT_THROW(driver.key("home", "down"), std::invalid_argument);
    // Design points are halved on the way to the stage and doubled on the way back, because the
    // stage here is 400 x 640 against a design of 800 x 1280.
    Point s = driver.designToStage({800, 1280});
    EXPECT_DOUBLE_EQ(s.x, 400);
    EXPECT_DOUBLE_EQ(s.y, 640);
    Point d = driver.stageToDesign({100, 160});
    EXPECT_DOUBLE_EQ(d.x, 200);
    EXPECT_DOUBLE_EQ(d.y, 320);
}

}  // namespace
}  // namespace tvx
