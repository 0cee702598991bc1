// A holder that loads a picture by address (a house advert's picture) and shows it as its Bitmap child
// once it has arrived and decoded; it can be placed on the stage before, during or after the load.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/bitmap.h"
#include "runtime/display_object.h"
#include "runtime/web.h"

namespace tvx {

class PictureLoader : public Container {
public:
    static std::shared_ptr<PictureLoader> create() { return std::shared_ptr<PictureLoader>(new PictureLoader()); }
    ~PictureLoader() override;

    enum class State { Empty, Loading, Loaded, Failed };
    using Done = std::function<void(bool ok, const std::string& error)>;

    // Cancels a load still running (its done never runs) and takes the shown picture off at once, so the
    // holder shows url's picture or nothing, never an older one. done runs later on the game thread,
    // from the web's poll, after the picture is in place; a failure leaves the holder empty. The bytes are
    // decoded on the web's picture worker, never in a frame: the frame that receives them returns without
    // the picture, and a later one shows it.
    void load(Web& web, const std::string& url, Done done = {}, const FetchLimits& limits = FetchLimits::picture());
    // Cancels and empties.
    void unload();

    State state() const { return state_; }
    // The bytes have arrived and are being decoded (state Loading, or Loaded with the old pixels shown).
    bool decoding() const { return decoding_; }
    const std::string& error() const { return error_; }  // reason of the last failure, "" otherwise
    Bitmap* bitmap() const { return bitmap_.get(); }     // the picture shown, nullptr when none
    // Shows pictures scaled to fit inside a w x h box at the holder's origin (aspect kept, centred),
    // whatever size the server sent; without a box they show at their own size. The pixels kept are no
    // more than the box (or, without one, the stage) shows: a picture already shown is decoded again for
    // a new box, the old pixels staying until the new ones are ready.
    void fitInto(double w, double h);

    void describeFields(nlohmann::json& out) const override;

protected:
    PictureLoader() = default;

private:
    void arrived(FetchResult r, const Done& done);
    void decode(Done done);
    void decoded(DecodedPicture p, const Done& done);
    PictureLimits limitsNow() const;
    void dropPicture();
    void layoutPicture();
    double boxW_ = 0, boxH_ = 0;

    State state_ = State::Empty;
    std::string error_;
    std::shared_ptr<Bitmap> bitmap_;
    int ownW_ = 0, ownH_ = 0;          // the picture's own size, from its header
    std::string bytes_;                // as downloaded, kept for decoding again at another size
    Web* web_ = nullptr;               // of the last load; a holder never outlives the game's web
    Handle pending_;
    bool decoding_ = false;
};

}  // namespace tvx
