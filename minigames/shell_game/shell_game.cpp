#include "minigames/shell_game/shell_game.h"

#include <nlohmann/json.hpp>

#include "minigames/shell_game/pan_swap.h"
#include "minigames/shell_game/shell_game_controller.h"
#include "minigames/shell_game/shell_game_data.h"
#include "minigames/shell_game/shell_game_model.h"
#include "minigames/shell_game/shell_game_view.h"
#include "minigames/shell_game/table_pieces.h"
#include "runtime/library.h"
#include "runtime/runtime.h"

using shellgame::ShellGameModel;

ShellGame::ShellGame(const tvx::SymbolDef* def, tvx::Library* lib) : Screen(def, lib), library_(lib) {
    for (const char* label : {"ins", "game", "failed", "end"})
        if (frameOfLabel(label) == 0)
            throw tvx::LayoutError((def ? def->file + ": symbol \"" + def->name + "\"" : std::string("ShellGame")) +
                                   ": needs the label \"" + label + "\"");
    stop();
    child("home");
    // Nothing in the game shows it.
    child("quitPop").visible = false;
}

ShellGame::~ShellGame() = default;

void ShellGame::registerGame(tvx::Library& library) {
    library.bindClass<ShellGame>("ShellGame");
    library.bindClass<Pan>("Pan");
    library.bindClass<BreadRoll>("BreadRoll");
}

void ShellGame::init() {
    // Whatever an earlier game left goes: its pending moves, its pans and its listeners.
    scope().end();
    controller_.reset();
    view_.reset();
    if (data_)
        for (auto& pan : data_->panArray) pan->removeFromParent();
    closed_ = false;

    gotoAndStop("ins");
    tvx::Runtime& rt = tvx::Runtime::get();
    data_ = std::make_unique<shellgame::ShellGameData>();
    model_ = std::make_unique<ShellGameModel>();
    util_ = std::make_unique<shellgame::PanSwap>(*data_, scope(), rt.random);
    view_ = std::make_unique<shellgame::ShellGameView>(*this, *model_, *data_, *util_, scope(),
                                                       library_ ? *library_ : rt.library, rt.random);
    controller_ = std::make_unique<shellgame::ShellGameController>(*model_);
    controller_->listen(*this);
    // After the view's own handling, which shows the last frame the game reaches.
    model_->addEventListener(ShellGameModel::kPanelEvent, [this] {
        const std::string& panel = model_->currentPanel();
        if (panel == ShellGameModel::kEndPanel) close();
        if (panel == ShellGameModel::kFailedPanel) scope().delay(kFailedPause, [this] { close(); });
    });
    // Nothing in this game raises it; it is the way for a view to end its game.
    view_->addEventListener(shellgame::ShellGameView::kGameEndedEvent, [this] { close(); });
    model_->setCurrentPanel(ShellGameModel::kGamePanel);

    tvx::DisplayObject& home = child("home");
    home.removeEventListener(homeListener_);
    homeListener_ = home.addEventListener(tvx::EventType::MouseDown, [this](tvx::Event&) { close(); });
}

void ShellGame::close() {
    if (closed_) return;
    closed_ = true;
    if (controller_) controller_->stopListening();
    leave();
    // Off the screen at once, but freed only on the next frame: the pointer event that closed the game may
    // still look at what it pressed inside it, and that must not outlive its parents.
    tvx::Runtime::get().appScope.delay(0, [keep = shared_from_this()] {});
    removeFromParent();
}

void ShellGame::describeFields(nlohmann::json& out) const {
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
