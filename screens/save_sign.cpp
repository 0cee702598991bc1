#include "screens/save_sign.h"

#include <memory>

#include "core/game_host.h"
#include "core/screen.h"
#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/picture.h"
#include "runtime/runtime.h"

namespace {

constexpr const char* kSignName = "saveFailedSign";
// The sign's size as the layout draws it (art 104 x 84 at 0.8). It sits at the right end of the counter's text
// box, inside the pill, where a coin total leaves room: to the right some screens have no room before the edge.
constexpr double kSignWidth = 83.2, kSignHeight = 67.2;

bool failing() { return GameHost::singleton && GameHost::singleton->saveFailing(); }

// The screen the counter is on, whose scope the sign's watch belongs to.
Screen* screenOf(tvx::DisplayObject& o) {
    for (tvx::Container* c = o.parent(); c; c = c->parent())
        if (auto* s = dynamic_cast<Screen*>(c)) return s;
    return nullptr;
}

}  // namespace

void showSaveSignBeside(tvx::TextField& coinText) {
    tvx::Container* parent = coinText.parent();
    if (!parent) return;
    if (tvx::DisplayObject* sign = parent->getChildByName(kSignName)) {
        sign->visible = failing();
        return;
    }
    Screen* screen = screenOf(coinText);
    if (!screen) return;
    std::shared_ptr<tvx::Clip> sign = tvx::Runtime::get().library.create("SaveFailedSign");
    sign->name = kSignName;
    sign->x = coinText.x + coinText.style().width - kSignWidth;
    sign->y = coinText.y + (coinText.style().height - kSignHeight) / 2;
    sign->mouseEnabled = false;
    sign->mouseChildren = false;
    sign->visible = failing();
    tvx::DisplayObject* shown = parent->addChildAt(sign, parent->getChildIndex(&coinText) + 1);
    // A save may fail (or come through again) at any step, not only where the coins change: the sign follows
    // each frame, for as long as the screen is on.
    screen->scope().onFrame([shown] { shown->visible = failing(); });
}
