/*
 * Turns the model's events and the pans' arrivals into the steps of a level. Opening the game
 * panel makes the pans and hides an item; asking for the shuffle closes the item's pan and starts
 * the first swap, and each finished swap starts the next. After the last one the pans take
 * presses, and the release decides between the next level and the failed panel. The answers,
 * counts and level live in the shared data, while the press count and the pan being pressed are
 * kept here.
 */
#include "minigames/shell_game/shell_game_view.h"

#include <algorithm>
#include <memory>

#include "minigames/shell_game/pan_swap.h"
#include "minigames/shell_game/shell_game_data.h"
#include "minigames/shell_game/shell_game_model.h"
#include "minigames/shell_game/table_pieces.h"
#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/picture.h"
#include "runtime/random.h"
#include "runtime/runtime.h"
#include "runtime/scope.h"
#include "runtime/stage.h"

namespace shellgame {

namespace {

// Never returns, so code after a call to it can rely on the checked pointer being non-null.
[[noreturn]] void missing(const tvx::Clip& clip, const std::string& what) {
    const tvx::SymbolDef* s = clip.symbol();
    throw tvx::LayoutError((s ? s->file + ": symbol \"" + s->name + "\"" : std::string("ShellGame")) + ": " + what);
}

// A child that is absent and one of the wrong type end alike: the cast gives null and the layout
// error is thrown.
template <class T>
T* childOf(const tvx::Clip& clip, const std::string& name, const char* kind) {
    auto* c = dynamic_cast<T*>(clip.getChildByName(name));
    if (!c) missing(clip, "needs a " + std::string(kind) + " \"" + name + "\" (shell game)");
    return c;
}

}  // namespace

ShellGameView::ShellGameView(tvx::Clip& gameClip, ShellGameModel& model, ShellGameData& data, PanSwap& util,
                             tvx::Scope& scope, tvx::Library& library, tvx::Random& random)
    : View(model),
      clip_(gameClip),
      data_(data),
      util_(util),
      scope_(scope),
      library_(library),
      random_(random),
      playButton_(childOf<tvx::DisplayObject>(gameClip, "playButton", "child")),
      levelTxt_(childOf<tvx::TextField>(gameClip, "levelTxt", "text field")),
      scoreTxt_(childOf<tvx::TextField>(gameClip, "scoreTxt", "text field")) {
    // The child lookups in the initializer list have succeeded by now, so a layout error is thrown
    // before any callback holding this object is registered.
    model.addEventListener(ShellGameModel::kPanelEvent, [this] { onPanel(); });
    model.addEventListener(ShellGameModel::kStartSwapEvent, [this] { onStartSwap(); });
    data.addEventListener(ShellGameData::kLoopMoveEvent, [this] { onLoopMove(); });
}

ShellGameView::~ShellGameView() { stopListening(); }

ShellGameModel& ShellGameView::model() const { return static_cast<ShellGameModel&>(model_); }

// Three swaps take 3 / 3 = 1 second each and nine take about 0.33. Eleven would give 0.27, so from
// there on the 0.3 floor applies and the whole shuffle grows longer than kShuffleSeconds. The test
// for a positive count avoids a division by zero before the first shuffle.
double ShellGameView::swapTime() const {
    return currentLoopNumber > 0 ? std::max(kShuffleSeconds / currentLoopNumber, kQuickestSwap) : kQuickestSwap;
}

// ---- panels --------------------------------------------------------------------------------------

void ShellGameView::onPanel() {
    const std::string& panel = model().currentPanel();
    if (panel == ShellGameModel::kGamePanel) {
        showGamePanel();
    } else if (panel == ShellGameModel::kFailedPanel) {
        clip_.gotoAndStop("failed");
        stopListening();
    } else if (panel == ShellGameModel::kEndPanel) {
        clip_.gotoAndStop("end");
        stopListening();
    }
}

void ShellGameView::showGamePanel() {
    clip_.gotoAndStop("game");
    showNumbers();
    for (auto& pan : data_.panArray) pan->visible = true;
    // The pans must exist before hideItems, which does nothing for an empty row. The flag keeps a
    // later opening of the panel from appending a second set.
    if (isCreatPans) {
        createPans();
        isCreatPans = false;
    }
    hideItems();
}

void ShellGameView::showNumbers() {
    levelTxt_->setText(std::to_string(data_.level));
    scoreTxt_->setText(std::to_string(data_.score));
}

void ShellGameView::createPans() {
    for (int i = 1; i <= data_.totalObjectNumber; ++i) {
        auto pan = std::dynamic_pointer_cast<Pan>(library_.create("Pan"));
        if (!pan) missing(clip_, "the symbol \"Pan\" must have the class \"Pan\"");
        pan->name = "pan" + std::to_string(i);
        // With the default spacing the three pans stand at x 145, 400 and 655.
        pan->x = data_.XPosition + (i - 1) * data_.xGap;
        pan->y = data_.YPosition;
        data_.panArray.push_back(pan);
        // With 10 children the first pan goes in at index 3, leaving 7 above it; the count is then
        // 11, so the next goes in at 4, over the first. A clip with fewer than 7 children gets
        // index 0.
        clip_.addChildAt(pan, std::max(0, clip_.numChildren() - kPansAboveTheRow));
    }
}

// ---- a level -------------------------------------------------------------------------------------

void ShellGameView::hideItems() {
    if (data_.panArray.empty()) return;
    int n = static_cast<int>(data_.panArray.size());
    int firstIndex = random_.between(0, n - 1);
    putItem(*data_.panArray[firstIndex]);
    if (data_.currentLevel().haveBread != 1 && n > 1) {
        int other = random_.between(0, n - 2);
        putItem(*data_.panArray[other >= firstIndex ? other + 1 : other]);
    }
}

// The answer is recorded as the pan's name, not as an index or a position, so the later checks do
// not depend on where the pan stands. This needs the names to be distinct, as createPans makes
// them.
void ShellGameView::putItem(Pan& pan) {
    pan.container().addChild(library_.create("BreadRoll"));
    pan.show(Pan::kOpen);
    data_.answerPansName.push_back(pan.name);
}

void ShellGameView::onStartSwap() {
    // The event is raised for every assignment, so one that sets the flag to false arrives here
    // too and must not start a shuffle.
    if (!model().startSwap()) return;
    for (auto& pan : data_.panArray)
        if (data_.holdsItem(pan->name)) pan->show(Pan::kClose);
    // Set before swap(), because swapTime divides by it and onLoopMove compares against it.
    currentLoopNumber = data_.currentLevel().loop;
    playButton_->visible = false;
    swap();
}

void ShellGameView::swap() {
    if (!model().startSwap() || data_.panArray.size() < 2) return;
    int n = static_cast<int>(data_.panArray.size());
    int a = random_.between(0, n - 1);
    // Draws from one value fewer and steps over a, so the two pans always differ without drawing
    // again. With n = 3 and a = 1, a draw of 0 stays 0 and a draw of 1 becomes 2.
    int b = random_.between(0, n - 2);
    if (b >= a) ++b;
    util_.startMove(*data_.panArray[a], *data_.panArray[b], kArcHeight, swapTime());
}

void ShellGameView::onLoopMove() {
    // The event comes for each pan's arrival, so a swap counts only once both flags are set. With
    // three swaps in the level, counts 1 and 2 start another swap; count 3 resets the counter for
    // the next shuffle and opens the pans to presses.
    if (!data_.flag1 || !data_.flag2) return;
    ++data_.swapLoopNumber;
    if (data_.swapLoopNumber < currentLoopNumber) {
        swap();
        return;
    }
    data_.swapLoopNumber = 0;
    startListening();
}

// ---- presses -------------------------------------------------------------------------------------

void ShellGameView::startListening() {
    // A shuffle that ends while the pans already listen must not register again: releaseListener_
    // would be overwritten and the earlier stage listener could no longer be removed.
    if (pansListening()) return;
    for (auto& pan : data_.panArray) {
        Pan* p = pan.get();
        int down = p->addEventListener(tvx::EventType::MouseDown, [this, p](tvx::Event&) { pressed(*p); });
        panListeners_.push_back({p, down});
    }
    if (tvx::Runtime::exists() && tvx::Runtime::get().stage) {
        tvx::Stage& stage = *tvx::Runtime::get().stage;
        // Held weakly because this view does not own the stage; stopListening removes the listener
        // only if the stage still exists.
        stage_ = stage.weak_from_this();
        releaseListener_ = stage.addEventListener(tvx::EventType::MouseUp, [this](tvx::Event&) { fingerLifted(); });
    }
}

// Also forgets a pan that is still held down, so a release after this decides nothing. Calling it
// again with nothing registered has no effect, which lets the win, the panels and the destructor
// all call it.
void ShellGameView::stopListening() {
    for (const PanListeners& l : panListeners_) l.pan->removeEventListener(l.down);
    panListeners_.clear();
    pressedPan_ = nullptr;
    if (auto stage = stage_.lock()) stage->removeEventListener(releaseListener_);
    stage_.reset();
    releaseListener_ = 0;
}

void ShellGameView::fingerLifted() {
    Pan* pan = pressedPan_;
    // Cleared before the pick is judged, so one press is decided once; releases with no pan
    // pressed fall through.
    pressedPan_ = nullptr;
    if (pan) released(*pan);
}

void ShellGameView::pressed(Pan& pan) {
    // One finger, one pick: a second press before the first is let go changes nothing.
    if (pressedPan_) return;
    pressedPan_ = &pan;
    // Every accepted press counts here, but only a press on an item's pan reaches data_.count
    // below. The gap between the two is how released recognises a miss.
    ++clickNumber;
    if (!data_.holdsItem(pan.name)) return;
    pan.show(Pan::kRight);
    pan.rightAni().play();
    ++data_.count;
    data_.score += 10;
}

void ShellGameView::released(Pan& pan) {
    int itemPans = static_cast<int>(data_.answerPansName.size());
    // With one item hidden, a hit leaves both counts at 1 and wins, while a miss leaves 1 against
    // 0 and fails.
    if (clickNumber != data_.count) {
        pan.show(Pan::kOpen);
        pan.wrongAni().play();
        levelFailed();
    } else if (clickNumber == itemPans && data_.count == itemPans) {
        levelWon();
    }
}

void ShellGameView::levelWon() {
    // Presses end at once, so nothing can be picked during the pause before the next level.
    stopListening();
    scope_.delay(kWonPause, [this] {
        // The end of the game removes it from the screen: it must outlive this step.
        auto keep = clip_.shared_from_this();
        nextLevel();
    });
}

void ShellGameView::nextLevel() {
    for (auto& pan : data_.panArray) {
        pan->show(Pan::kClose);
        pan->wrongAni().gotoAndStop(1);
        pan->rightAni().gotoAndStop(1);
        // Needs the old answers, so answerPansName is cleared only after this loop.
        if (data_.holdsItem(pan->name)) pan->emptyContainer();
    }
    // Both press counts must go back to zero together, since released takes any difference between
    // them as a miss.
    data_.count = 0;
    clickNumber = 0;
    data_.answerPansName.clear();
    ++data_.level;
    // Winning level 45 makes the level 46, which leads to the end panel without hiding another
    // item.
    if (data_.level > ShellGameData::kLevels) {
        model().setCurrentPanel(ShellGameModel::kEndPanel);
        return;
    }
    showNumbers();
    playButton_->visible = true;
    // Comes last: it reads the row of the new level, adds to the emptied answers and opens a pan
    // that the loop above has closed.
    hideItems();
}

void ShellGameView::levelFailed() {
    // Shows where the item was before the failed panel is asked for.
    for (auto& pan : data_.panArray)
        if (data_.holdsItem(pan->name)) pan->show(Pan::kRight);
    model().setCurrentPanel(ShellGameModel::kFailedPanel);
}

}  // namespace shellgame
