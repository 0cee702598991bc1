// The bakery's own cartoon, played for the earn-coins card's video when the device has no advert network:
// fifteen seconds of the mascot baking a cake, full screen over the screen that offered it, with sounds
// from the registry. Its close button shows from 5 s on; closing pays the video reward exactly as a
// dismissed advert does. Nothing is sent anywhere.
#pragma once
#include <string>

#include "core/screen.h"

namespace tvx {
class Library;
}

class HouseCartoon : public Screen {
public:
    static constexpr int kFrames = 450;      // 15 s
    static constexpr int kCloseFrame = 150;  // the close button from 5 s on

    HouseCartoon(const tvx::SymbolDef* def, tvx::Library* lib);
    std::string screenClass() const override { return "HouseCartoon"; }

    // Takes the cartoon off and pays the reward; does nothing before the close button shows or once closed.
    void close();
    bool closable() const;

    void describeFields(nlohmann::json& out) const override;

    static void registerClass(tvx::Library& library);

private:
    bool closed_ = false;
};

// The earn-coins card's video: the network's advert when the device has a network (its dismissal pays),
// else the house cartoon on top of `over`.
void showRewardVideo(Screen& over);
