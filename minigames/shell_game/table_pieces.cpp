#include "minigames/shell_game/table_pieces.h"

#include "runtime/library.h"

namespace {

tvx::Clip& clipIn(const tvx::Clip& parent, const std::string& name, const tvx::Clip& shell) {
    if (auto* c = parent.getChildByName(name))
        if (auto* clip = c->asClip()) return *clip;
    const tvx::SymbolDef* s = shell.symbol();
    throw tvx::LayoutError((s ? s->file + ": symbol \"" + s->name + "\"" : std::string("Pan")) +
                           ": needs a child clip \"" + name + "\" (inside \"" +
                           (&parent == &shell ? std::string("the pan") : parent.name) + "\")");
}

}  // namespace

Pan::Pan(const tvx::SymbolDef* def, tvx::Library* lib) : tvx::Clip(def, lib) {
    for (const char* label : {kClose, kOpen, kRight})
        if (frameOfLabel(label) == 0)
            throw tvx::LayoutError((def ? def->file + ": symbol \"" + def->name + "\"" : std::string("Pan")) +
                                   ": needs the label \"" + label + "\"");
    gotoAndStop(kClose);
    bt_ = &clipIn(*this, "bt", *this);
    container_ = &clipIn(*bt_, "container", *this);
    wrongAni_ = &clipIn(*bt_, "wrongAni", *this);
    rightAni_ = &clipIn(*bt_, "rightAni", *this);
    // Each animation plays once from its rest frame and stays on its last frame until it is reset.
    for (tvx::Clip* ani : {wrongAni_, rightAni_}) {
        ani->gotoAndStop(1);
        ani->addFrameScript(ani->totalFrames(), [ani] { ani->stop(); });
    }
    // A desktop pointer would turn into a hand over a pan; the runtime draws no pointer of its own, and on
    // a touch screen there is none to change.
}

void Pan::emptyContainer() {
    while (container_->numChildren() > 0) container_->removeChildAt(container_->numChildren() - 1);
}

bool Pan::holdsBreadRoll() const {
    for (const auto& c : container_->children())
        if (dynamic_cast<BreadRoll*>(c.get())) return true;
    return false;
}
