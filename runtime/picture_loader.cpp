/*
 * Fetches a picture by URL, decodes it and shows it as one child bitmap, fitted into a box if one
 * is set. load() first drops the earlier request and picture; the reply reaches arrived(), which
 * settles on loaded or failed before calling done. The box is kept across loads, so fitInto() may
 * be called before or after the picture comes.
 */
#include "runtime/picture_loader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "runtime/sdl/image_decode.h"

namespace tvx {

PictureLoader::~PictureLoader() { pending_.cancel(); }

void PictureLoader::load(Web& web, const std::string& url, Done done, const FetchLimits& limits) {
    unload();
    state_ = State::Loading;
    // Weak, so that a pending request does not keep an otherwise dropped loader alive; its reply
    // is then ignored and done is not called. The loader must be owned by a shared_ptr.
    std::weak_ptr<PictureLoader> self = std::static_pointer_cast<PictureLoader>(shared_from_this());
    pending_ = web.fetch(url, limits, nullptr, [self, done = std::move(done)](FetchResult r) {
        // Held through done: the callback may drop the last other reference to the holder.
        if (auto me = self.lock()) me->arrived(std::move(r), done);
    });
}

void PictureLoader::unload() {
    pending_.cancel();
    pending_ = {};
    dropPicture();
    state_ = State::Empty;
    error_.clear();
}

void PictureLoader::dropPicture() {
    // The bitmap is removed only while it is still a child here, as it may have been moved to
    // another parent.
    if (bitmap_ && bitmap_->parent() == this) removeChild(bitmap_.get());
    bitmap_.reset();
}

void PictureLoader::arrived(FetchResult r, const Done& done) {
    pending_ = {};
    DecodedImage img;
    std::string why = r.error;
    if (r.ok && decodeImage(reinterpret_cast<const uint8_t*>(r.body.data()), r.body.size(), img, why)) {
        r.body = {};  // the encoded bytes are not needed past this point
        bitmap_ = Bitmap::create(img.width, img.height,
                                 std::make_shared<const std::vector<uint8_t>>(std::move(img.rgba)));
        bitmap_->name = "bitmap";
        addChild(bitmap_);
        layoutPicture();
        state_ = State::Loaded;
        error_.clear();
    } else {
        state_ = State::Failed;
        error_ = why;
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
}

void PictureLoader::layoutPicture() {
    if (!bitmap_ || bitmap_->width() <= 0 || bitmap_->height() <= 0) return;
    // Without a full box the picture returns to its own size at the origin, undoing an earlier
    // fit.
    if (boxW_ <= 0 || boxH_ <= 0) {
        bitmap_->x = bitmap_->y = 0;
        bitmap_->scaleX = bitmap_->scaleY = 1;
        return;
    }
    // The smaller ratio keeps the whole picture inside: 200x100 in a 100x100 box gives k = 0.5, so
    // it is drawn 100x50 at x 0, y 25. Smaller pictures are enlarged the same way.
    double k = std::min(boxW_ / bitmap_->width(), boxH_ / bitmap_->height());
    bitmap_->scaleX = bitmap_->scaleY = k;
    bitmap_->x = (boxW_ - bitmap_->width() * k) / 2;
    bitmap_->y = (boxH_ - bitmap_->height() * k) / 2;
}

}  // namespace tvx
