#include "minigames/shell_game/minigame5.h"

#include <nlohmann/json.hpp>

#include "minigames/shell_game/creat_util.h"
#include "minigames/shell_game/data_manager.h"
#include "minigames/shell_game/find_pearl_controller.h"
#include "minigames/shell_game/find_pearl_model.h"
#include "minigames/shell_game/find_pearl_view.h"
#include "minigames/shell_game/shell.h"
#include "runtime/library.h"
#include "runtime/runtime.h"

using shellgame::FindPearlModel;

Minigame5::Minigame5(const tvx::SymbolDef* def, tvx::Library* lib) : Screen(def, lib), library_(lib) {
    for (const char* label : {"ins", "game", "failed", "end"})
        if (frameOfLabel(label) == 0)
            throw tvx::LayoutError((def ? def->file + ": symbol \"" + def->name + "\"" : std::string("Minigame5")) +
                                   ": needs the label \"" + label + "\"");
    stop();
    child("home");
    // Nothing in the game shows it.
    child("quitPop").visible = false;
}

Minigame5::~Minigame5() = default;

void Minigame5::registerGame(tvx::Library& library) {
    library.bindClass<Minigame5>("Minigame5");
    library.bindClass<Shell>("Shell");
    library.bindClass<Pearl>("Pearl");
}

void Minigame5::init() {
    // Whatever an earlier game left goes: its pending moves, its pans and its listeners.
    scope().end();
    controller_.reset();
    view_.reset();
    if (data_)
        for (auto& pan : data_->panArray) pan->removeFromParent();
    closed_ = false;

    gotoAndStop("ins");
    tvx::Runtime& rt = tvx::Runtime::get();
    data_ = std::make_unique<shellgame::DataManager>();
    model_ = std::make_unique<FindPearlModel>();
    util_ = std::make_unique<shellgame::CreatUtil>(*data_, scope(), rt.random);
    view_ = std::make_unique<shellgame::FindPearlView>(*this, *model_, *data_, *util_, scope(),
                                                       library_ ? *library_ : rt.library, rt.random);
    controller_ = std::make_unique<shellgame::FindPearlController>(*model_);
    controller_->listen(*this);
    // After the view's own handling, which shows the last frame the game reaches.
    model_->addEventListener(FindPearlModel::kPanelEvent, [this] {
        const std::string& panel = model_->currentPanel();
        if (panel == FindPearlModel::kFailedPanel || panel == FindPearlModel::kEndPanel) close();
    });
    // Nothing in this game raises it; it is the way for a view to end its game.
    view_->addEventListener(shellgame::FindPearlView::kGameEndedEvent, [this] { close(); });
    model_->setCurrentPanel(FindPearlModel::kGamePanel);

    tvx::DisplayObject& home = child("home");
    home.removeEventListener(homeListener_);
    homeListener_ = home.addEventListener(tvx::EventType::MouseDown, [this](tvx::Event&) { close(); });
}

void Minigame5::close() {
    if (closed_) return;
    closed_ = true;
    if (controller_) controller_->stopListening();
    leave();
    // Off the screen at once, but freed only on the next frame: the pointer event that closed the game may
    // still look at what it pressed inside it, and that must not outlive its parents.
    tvx::Runtime::get().appScope.delay(0, [keep = shared_from_this()] {});
    removeFromParent();
}

void Minigame5::describeFields(nlohmann::json& out) const {
    Screen::describeFields(out);
    out["label"] = currentLabel();
    if (!data_ || !view_ || !model_) return;
    out["level"] = data_->level;
    out["score"] = data_->score;
    out["count"] = data_->count;
    out["swapLoopNumber"] = data_->swapLoopNumber;
    out["currentLoopNumber"] = view_->currentLoopNumber;
    out["clickNumber"] = view_->clickNumber;
    out["answerPansName"] = data_->answerPansName;
    out["currentPanel"] = model_->currentPanel();
    out["startSwap"] = model_->startSwap();
    out["pansPressable"] = view_->pansListening();
    nlohmann::json pans = nlohmann::json::array();
    for (const auto& pan : data_->panArray)
        pans.push_back({{"name", pan->name}, {"x", pan->x}, {"y", pan->y}, {"label", pan->currentLabel()}});
    out["pans"] = std::move(pans);
}
