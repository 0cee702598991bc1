// The game in a browser page: the window backend's loop handed to the browser's animation frames, the
// canvas sized by the page (SDL follows its CSS size at the device's pixel ratio), saves kept in IndexedDB
// and synced after every write, links opened in a new tab, the browser's back button as the back key, and
// the automation protocol offered to the page's script (tovanix.request) on the virtual clock.
#pragma once
#include <string>
#include <vector>

#include "runtime/sdl/window_backend.h"

namespace tvx {

class WebBackend : public WindowBackend {
public:
    explicit WebBackend(const Options& options);
    ~WebBackend() override;

    // Hands the loop to the browser and does not return: the objects main() made live on with the page.
    int run() override;
    // A page cannot close itself: it goes back to the page before the game when there is one.
    void exit() override;
    bool headless() const override { return virtualClock_; }

    // One automation request line in, its reply line out; an error reply without --automation.
    std::string request(const std::string& line);
    // The browser's back button: true when the game took it as its back key.
    bool back();

    // The backend of the running page, or nullptr.
    static WebBackend* current() { return current_; }

protected:
    bool launchURL(const std::string& url) override;
    void answerAutomation() override {}

private:
    static void loop(void* self);
    void tick();
    // Plays the sounds on in silence while the browser holds the page's sound back.
    void soundWhileHeld();
    // Starts copying the save folder to IndexedDB when a store or log was written since the last copy.
    void keepSaves();

    bool virtualClock_;  // ?automation, unless the page also says realclock: time and sound move on requests
    long savedWrites_ = 0;
    bool toldFirstFrame_ = false;
    Uint64 heldSince_ = 0;              // the performance counter at the last tick
    std::vector<float> heldSamples_;    // what the held sound would have played, dropped
    static WebBackend* current_;
};

}  // namespace tvx
