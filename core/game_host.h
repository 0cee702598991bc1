// What screens, props, services and minigames may ask of the screen host without knowing it: the player's
// progress and the order in progress (its bases), the frame shown, the reward dispatch and the popups the
// host owns. The host (app/screen_host.h) implements it; there is one while the game runs.
#pragma once

#include <functional>
#include <string>

#include "core/order_state.h"
#include "core/progress.h"

namespace tvx {
class DisplayObject;
}
class RewardHooks;
class Screen;

class GameHost : public Progress, public OrderState {
public:
    // The host on the stage, or nullptr before it is built and after it is gone.
    static GameHost* singleton;

    virtual ~GameHost() = default;

    // Shows the screen of host frame 1..16; the frame already shown changes nothing.
    virtual void switchTo(int frame) = 0;
    // The same by frame label ("Empty"); an unknown label changes nothing.
    virtual void switchTo(const std::string& label) = 0;
    virtual int frame() const = 0;
    // The screen shown, or nullptr on an empty frame.
    virtual Screen* currentScreen() const = 0;
    template <class T>
    T* screenAs() const {
        return dynamic_cast<T*>(currentScreen());
    }
    // The screen that takes coin rewards now (frames 3, 6, 9, 10, 12 and 15), otherwise nullptr.
    virtual RewardHooks* rewardScreen() const = 0;
    // Shows the rate popup, unless rateOffered() says no.
    virtual void showRatePopUp() = 0;
    // A store page to rate on is configured and "rate" has never been pressed on this device.
    virtual bool rateOffered() = 0;
    // Puts up the grown-up gate over everything; `passed` runs only if a grown-up answers it. Whatever
    // would leave the game (the store, the browser) goes through here.
    virtual void askGrownUp(std::function<void()> passed) = 0;
    // House advert 1 or 2, when its feed allows it.
    virtual void showHouseAdvert(int popup) = 0;

    // Where the advert banner goes; hidden on the title screen.
    tvx::DisplayObject* adsHolder = nullptr;
};
