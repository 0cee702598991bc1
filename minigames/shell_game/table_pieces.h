// The pieces of the shell game on the table: a pan (Pan) that covers, lifts off or shows the found item,
// and the item (BreadRoll) that goes under a pan.
#pragma once
#include <string>

#include "runtime/clip.h"

// Labels "close" (covering), "open" (lifted) and "right" (the found item). Its child "bt" holds
// "container", where the item goes, and the miss and hit animations "wrongAni" and "rightAni", which are
// stopped until a press plays them once.
class Pan : public tvx::Clip {
public:
    static constexpr const char* kClose = "close";
    static constexpr const char* kOpen = "open";
    static constexpr const char* kRight = "right";

    // Throws tvx::LayoutError when the symbol lacks a label or child named above.
    Pan(const tvx::SymbolDef* def, tvx::Library* lib);

    void show(const std::string& label) { gotoAndStop(label); }

    tvx::Clip& bt() const { return *bt_; }
    tvx::Clip& container() const { return *container_; }
    tvx::Clip& wrongAni() const { return *wrongAni_; }
    tvx::Clip& rightAni() const { return *rightAni_; }

    // Takes every item out of the container.
    void emptyContainer();
    bool holdsBreadRoll() const;

private:
    tvx::Clip* bt_ = nullptr;
    tvx::Clip* container_ = nullptr;
    tvx::Clip* wrongAni_ = nullptr;
    tvx::Clip* rightAni_ = nullptr;
};

class BreadRoll : public tvx::Clip {
public:
    BreadRoll(const tvx::SymbolDef* def, tvx::Library* lib) : tvx::Clip(def, lib) {}
};
