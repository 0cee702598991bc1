// What the game binary runs on: the window or the headless backend behind one interface, owning the
// Runtime. Free of SDL headers so app/ can hold one.
#pragma once
#include <memory>
#include <string>
#include <thread>

#include "runtime/backend.h"
#include "runtime/device.h"
#include "runtime/options.h"

namespace tvx {

class Runtime;
class AudioOutput;
class AudioDevice;

class Host : public Device, public Backend {
public:
    // The window, or with --headless the offscreen backend. Throws std::runtime_error when the
    // platform layer cannot start.
    static std::unique_ptr<Host> create(const Options& options);
    ~Host() override;

    Runtime& runtime() override { return *runtime_; }
    const Options& options() const { return opts_; }

    // Opens what the game is shown in (the window and its renderer), on the calling thread, which goes on
    // to run the game; meant to overlap the layout loading on workers. Never throws: a failure is
    // reported by run(). run() opens it itself when nobody did; headless draws only when asked.
    virtual void openDisplay() {}
    // Starts making the pictures the stage shows now, at the scale the first frame will draw them, while
    // the display still opens; draws nothing. May run on the thread loading the game while openDisplay
    // runs on this one.
    virtual void prepareFirstFrame() {}

    // Runs until the game or the automation client ends it; returns the process's exit code.
    virtual int run() = 0;

    // Game code opens addresses through openLink (runtime/links.h), which checks and logs them.
    bool openURL(const std::string& url) final;
    void exit() override { exitRequested_ = true; }
    bool exitRequested() const override { return exitRequested_; }


protected:
    explicit Host(const Options& options);
    // Called by the backend's constructor once the device size is known.
    void startRuntime(int stageWidth, int stageHeight);
    // Ends the runtime before the backend's drawing resources go.
    void stopRuntime();
    // In a window the sound card opens on a worker from startRuntime on, beside the layout and the
    // window, and is taken on here, on the frame thread; until then no sound can start, so the backend
    // calls this before anything after the first frame's logic runs. Does nothing the second time.
    void finishAudio();
    virtual bool launchURL(const std::string& url) = 0;
    // --startup-probe: prints how long the first drawn frame took from process start.
    void reportStartup();
    // A debug line through the runtime, or straight to standard error once it has ended.
    void debugLine(const std::string& line);

    Options opts_;
    std::unique_ptr<Runtime> runtime_;
    // The sound card in a window, the virtual device headless; ends before the runtime.
    std::unique_ptr<AudioOutput> audio_;

private:
    bool exitRequested_ = false;
    std::thread audioOpening_;
    std::unique_ptr<AudioDevice> openedAudio_;  // what the worker opened, paused
    std::string audioFault_;                    // or why it opened nothing
};

}  // namespace tvx
