// The title screen, the host's frame 2: the play button to the level map, the rate button (only while
// the host offers a rating) and the parents' popup with the link to the terms page, behind the grown-up
// gate. It is built anew on every visit; each visit clears the advert banner, plays the title jingle
// and offers the first house advert a second later.
#pragma once
#include <string>

#include "core/screen.h"

class TitleScreen : public Screen {
public:
    TitleScreen(const tvx::SymbolDef* def, tvx::Library* lib);
    std::string screenClass() const override { return "TitleScreen"; }

    // What the controls do.
    void play();
    void rate();
    void openParents();
    void closeParents();
    void openTerms();
    // Shows the rate button only while the host offers a rating; the host calls it again once rated.
    void showRateButton();

    // The terms page on the maker's site (the setting SITEHOST) when one is configured, otherwise the
    // page shipped in the assets folder as a file:// address.
    static std::string termsAddress();

    void describeFields(nlohmann::json& out) const override;

private:
    tvx::Clip* forParentsPop_ = nullptr;
};
