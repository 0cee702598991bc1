// The screen on the host's frame 2 until the title screen exists: a backdrop and nothing to do. Its class
// name is its own so that no tester takes it for the title screen.
#pragma once
#include <string>

#include "app/screen.h"

class TitlePlaceholder : public Screen {
public:
    TitlePlaceholder(const tvx::SymbolDef* def, tvx::Library* lib);
    std::string screenClass() const override { return "TitlePlaceholder"; }
};
