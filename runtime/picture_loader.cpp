#include "runtime/picture_loader.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "runtime/runtime.h"

namespace tvx {

PictureLoader::~PictureLoader() { pending_.cancel(); }

void PictureLoader::load(Web& web, const std::string& url, Done done, const FetchLimits& limits) {
    unload();
    state_ = State::Loading;
    web_ = &web;
    std::weak_ptr<PictureLoader> self = std::static_pointer_cast<PictureLoader>(shared_from_this());
    pending_ = web.fetch(url, limits, nullptr, [self, done = std::move(done)](FetchResult r) {
        // Held through done: the callback may drop the last other reference to the holder.
        if (auto me = self.lock()) me->arrived(std::move(r), done);
    });
}

void PictureLoader::unload() {
    pending_.cancel();
    pending_ = {};
    decoding_ = false;
    dropPicture();
    bytes_.clear();
    bytes_.shrink_to_fit();
    ownW_ = ownH_ = 0;
    state_ = State::Empty;
    error_.clear();
}

void PictureLoader::dropPicture() {
    // The bitmap is removed only while it is still a child here, as it may have been moved to
    // another parent.
    if (bitmap_ && bitmap_->parent() == this) removeChild(bitmap_.get());
    bitmap_.reset();
}

PictureLimits PictureLoader::limitsNow() const {
    PictureLimits l;
    if (boxW_ > 0 && boxH_ > 0) {
        l.fitWidth = static_cast<int>(std::ceil(boxW_));
        l.fitHeight = static_cast<int>(std::ceil(boxH_));
    } else if (Runtime::exists() && Runtime::get().stage) {
        // Shown at its own size, but never more of it than the stage has pixels for.
        l.fitWidth = Runtime::get().stage->stageWidth;
        l.fitHeight = Runtime::get().stage->stageHeight;
    }
    return l;
}

void PictureLoader::arrived(FetchResult r, const Done& done) {
    pending_ = {};
    auto head = r.ok ? readImageHeader(reinterpret_cast<const uint8_t*>(r.body.data()), r.body.size()) : std::nullopt;
    if (r.ok && head) {
        ownW_ = head->width;
        ownH_ = head->height;
    }
    if (!r.ok) {
        state_ = State::Failed;
        error_ = r.error;
        std::string reason = error_;  // done may start another load
        if (done) done(false, reason);
        return;
    }
    bytes_ = std::move(r.body);
    decode(done);
}

void PictureLoader::decode(Done done) {
    if (!web_) return;
    std::weak_ptr<PictureLoader> self = std::static_pointer_cast<PictureLoader>(shared_from_this());
    decoding_ = true;
    pending_ = web_->decodePicture(bytes_, limitsNow(), nullptr, [self, done = std::move(done)](DecodedPicture p) {
        if (auto me = self.lock()) me->decoded(std::move(p), done);
    });
}

void PictureLoader::decoded(DecodedPicture p, const Done& done) {
    pending_ = {};
    decoding_ = false;
    dropPicture();
    if (p.ok) {
        bitmap_ = Bitmap::create(p.image.width, p.image.height,
                                 std::make_shared<const std::vector<uint8_t>>(std::move(p.image.rgba)));
        bitmap_->name = "bitmap";
        addChild(bitmap_);
        layoutPicture();
        state_ = State::Loaded;
        error_.clear();
    } else {
        bytes_.clear();
        state_ = State::Failed;
        error_ = p.error;
    }
    // Copies: done may start another load, which clears what these would refer to.
    bool ok = state_ == State::Loaded;
    std::string reason = error_;
    if (done) done(ok, reason);
}

void PictureLoader::describeFields(nlohmann::json& out) const {
    Container::describeFields(out);
    static const char* names[] = {"empty", "loading", "loaded", "failed"};
    out["state"] = names[static_cast<int>(state_)];
    if (state_ == State::Failed) out["error"] = error_;
}

void PictureLoader::fitInto(double w, double h) {
    boxW_ = w > 0 ? w : 0;
    boxH_ = h > 0 ? h : 0;
    layoutPicture();
    // A picture shown at another size than the new box wants is decoded again; one still on its way
    // already has the new box once its bytes arrive.
    if (state_ != State::Loaded || !bitmap_ || bytes_.empty() || pending_.active()) return;
    int w2 = 0, h2 = 0;
    fittedSize(ownW_, ownH_, limitsNow(), w2, h2);
    if (w2 != bitmap_->width() || h2 != bitmap_->height()) decode({});
}

void PictureLoader::layoutPicture() {
    if (!bitmap_ || bitmap_->width() <= 0 || bitmap_->height() <= 0) return;
    // The picture's own size, whatever size its pixels were decoded at.
    double w = ownW_ > 0 ? ownW_ : bitmap_->width(), h = ownH_ > 0 ? ownH_ : bitmap_->height();
    double k = 1, shownW = w, shownH = h;
    if (boxW_ > 0 && boxH_ > 0) {
        k = std::min(boxW_ / w, boxH_ / h);
        shownW = w * k;
        shownH = h * k;
    }
    bitmap_->scaleX = shownW / bitmap_->width();
    bitmap_->scaleY = shownH / bitmap_->height();
    bitmap_->x = boxW_ > 0 && boxH_ > 0 ? (boxW_ - shownW) / 2 : 0;
    bitmap_->y = boxW_ > 0 && boxH_ > 0 ? (boxH_ - shownH) / 2 : 0;
}

}  // namespace tvx
