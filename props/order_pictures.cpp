/*
 * Turns the order's state into a frame number when a picture's first frame runs. The carried item
 * is found by climbing from the clip to its nearest carrying screen and reading the number off the
 * item's name; the fruit comes straight from the screen host. Where there is nothing to show, the
 * number is 0.
 */
#include "props/order_pictures.h"

#include <cctype>

#include "core/game_host.h"

namespace {

const CarryingScreen* carrier(const tvx::DisplayObject& clip) {
    for (tvx::Container* p = clip.parent(); p; p = p->parent())
        if (auto* s = dynamic_cast<const CarryingScreen*>(p)) return s;
    return nullptr;
}

int carriedFrame(ScriptedClip& clip) {
    const CarryingScreen* screen = carrier(clip);
    if (!screen) {
        act::noScreen(clip, "a screen that carries items");
        return 0;
    }
    const tvx::DisplayObject* item = screen->carriedItem();
    return item ? CarriedItemPicture::itemNumber(item->name) : 0;
}

}  // namespace

CarriedItemPicture::CarriedItemPicture(const tvx::SymbolDef* def, tvx::Library* lib)
    : ScriptedClip(def, lib, {on({1}, {act::showFrame(carriedFrame)})}) {}

int CarriedItemPicture::itemNumber(const std::string& name) {
    size_t cut = name.rfind('_');
    // At most five digits may follow the underscore, so n cannot overflow: "shelf_12" gives 12,
    // "shelf_" and "shelf_1a" give 0.
    if (cut == std::string::npos || cut + 1 == name.size() || name.size() - cut > 6) return 0;
    int n = 0;
    for (size_t i = cut + 1; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

ChosenFruitPicture::ChosenFruitPicture(const tvx::SymbolDef* def, tvx::Library* lib)
    : ScriptedClip(def, lib, {on({1}, {act::showFrame([](ScriptedClip&) {
                                     return GameHost::singleton ? GameHost::singleton->fruitSelected : 0;
                                 })})}) {}
