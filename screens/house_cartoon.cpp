#include "screens/house_cartoon.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "runtime/library.h"
#include "runtime/runtime.h"
#include "services/adverts.h"
#include "sound/sound_registry.h"

namespace {

// What the child hears, by frame: the pop of the mascot's arrival, the whisk, the tin into the oven and
// the door, the bell when the cake is done, then sparkles and joy. The frames follow the pictures'
// timings in tools/cartoon_art/cartoon.py.
struct CartoonSound {
    int frame;
    const char* name;
};
constexpr CartoonSound kCues[] = {
    {2, "Pop"},     {20, "Mix"},   {70, "Mix"},  {124, "Pick"},    {190, "Window"}, {206, "Obj1"},
    {209, "Boil2"}, {340, "Oven"}, {352, "Pop"}, {380, "Sparkle"}, {386, "Happy"},  {420, "Bon"},
};

void playSound(const char* name) { SoundRegistry::singleton().getSound(name).play(); }

// The screen below sees none of the pointer while the cartoon covers it.
void swallowPointer(tvx::DisplayObject& o) {
    for (tvx::EventType t : {tvx::EventType::MouseDown, tvx::EventType::MouseUp, tvx::EventType::Click,
                             tvx::EventType::MouseMove, tvx::EventType::Swipe})
        o.addEventListener(t, [](tvx::Event& e) { e.stopPropagation(); });
}

}  // namespace

HouseCartoon::HouseCartoon(const tvx::SymbolDef* def, tvx::Library* lib) : Screen(def, lib) {
    for (const CartoonSound& cue : kCues) addFrameScript(cue.frame, [name = cue.name] { playSound(name); });
    // The happy ending stays on screen until the child closes it.
    addFrameScript(totalFrames(), [this] { stop(); });
    child("close").addEventListener(tvx::EventType::Click, [this](tvx::Event&) { close(); });
    swallowPointer(*this);
    gotoAndPlay(1);
}

bool HouseCartoon::closable() const { return !closed_ && currentFrame() >= kCloseFrame; }

void HouseCartoon::close() {
    if (!closable()) return;
    closed_ = true;
    // Kept alive to the end of this call: removing it from its parent may release the last reference.
    auto self = shared_from_this();
    leave();
    removeFromParent();
    Adverts::rewardWatched();
}

void HouseCartoon::describeFields(nlohmann::json& out) const {
    Screen::describeFields(out);
    out["closable"] = closable();
}

void HouseCartoon::registerClass(tvx::Library& library) { library.bindClass<HouseCartoon>("HouseCartoon"); }

void showRewardVideo(Screen& over) {
    if (Adverts::available()) {
        if (Adverts::singleton) Adverts::singleton->showAds();
        return;
    }
    std::shared_ptr<tvx::Clip> built;
    try {
        built = tvx::Runtime::get().library.create("HouseCartoon");
    } catch (const std::exception& e) {
        tvx::Runtime::get().debug(std::string("house cartoon: ") + e.what());
        return;
    }
    if (!std::dynamic_pointer_cast<HouseCartoon>(built)) {
        tvx::Runtime::get().debug("house cartoon: the symbol \"HouseCartoon\" does not build the cartoon");
        return;
    }
    // Like the minigames it stands in for: the screen below waits, and takes no touch, while it plays.
    built->modal = true;
    over.addChild(built);
}
