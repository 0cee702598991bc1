// The round arrow that starts the current screen over: the host leaves the screen through its empty frame
// and comes straight back, so the screen is built from scratch as on any arrival. The order in progress
// lives in the host and is not touched.
#pragma once
#include "runtime/clip.h"

class ReplayButton : public tvx::Clip {
public:
    ReplayButton(const tvx::SymbolDef* def, tvx::Library* lib);
    // What a tap does; nothing without a host.
    static void replay();

private:
    bool listening_ = false;
};
