/*
 * Plays one sound asset through the mixer, either as it is or resampled at a changing speed. Both
 * kinds of start take a new number in _starts, replace _channel and end in refresh(), which puts
 * volume, pan and the end callback on the fresh handle. The callback carries its start number, so
 * ended() can ignore playbacks that are no longer tracked; for the current one it restarts a loop
 * or clears isPlaying. Starts first ask the shared music and effects switches.
 */
#include "sound/sound.h"

#include <algorithm>
#include <cmath>

#include "runtime/runtime.h"
#include "sound/sound_switches.h"

namespace {

constexpr const char* kNoChannel = "We have a null sound channel!";

void debugLine(const char* line) {
    if (tvx::Runtime::exists()) tvx::Runtime::get().debug(line);
}

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// With an asset _hasChannel is true before anything has played, so volume and pan set before the
// first start are stored rather than refused.
Sound::Sound(std::shared_ptr<const tvx::SoundAsset> asset, bool music, std::function<void(Sound&)> complete)
    : _soundObj(std::move(asset)), _hasChannel(_soundObj != nullptr), _type(music), _complete(std::move(complete)) {}

// The flag drops first, so that a callback reached while the channel is being stopped already
// finds the object gone.
Sound::~Sound() {
    *_alive = false;
    _channel.onEnd({});
    _channel.stop();
}

bool Sound::maySound() const {
    if (!_soundObj) return false;
    const SoundSwitches& p = SoundSwitches::current();
    return _type ? p.isMusicPlaying : p.isSoundPlaying;
}

double Sound::factor() const {
    const SoundSwitches& p = SoundSwitches::current();
    return _type ? p.musicVolume : p.soundVolume;
}

// Gate for whatever needs a handle: callers give up or answer 0 when it returns false.
bool Sound::handleOrComplain() {
    if (_hasChannel) return true;
    debugLine(kNoChannel);
    return false;
}

void Sound::logStart() const {
    if (!tvx::Runtime::exists()) return;
    auto& rt = tvx::Runtime::get();
    double t = rt.scheduler.now();
    rt.log.recordSound(name, t);
}

// ---- starting and steering ----

void Sound::startFrom(double ms) {
    tvx::Mixer* mixer = tvx::Mixer::current();
    // Whatever was tracked keeps playing, untracked: its end and its samples are no longer ours.
    ++_starts;
    _pitchSound = false;
    _channel = mixer ? mixer->play(_soundObj, finiteOr(ms, 0)) : tvx::Playback{};
    // Without a mixer, or when the mixer gives no handle, this turns false and refresh() then
    // clears the playing flags.
    _hasChannel = static_cast<bool>(_channel);
    _endAttached = false;
    if (_hasChannel) logStart();
}

void Sound::refresh() {
    if (!_hasChannel) {
        isPlaying = false;
        isLoop = false;
        debugLine(kNoChannel);
        return;
    }
    // A fresh handle plays at full volume: the product with the registry's factor is what must hold,
    // so it is applied whenever it is below 1, not only when the object's own volume is.
    double v = _volume * factor();
    // An own volume of 0.5 and a factor of 0.5 give 0.25 here; _volume itself stays 0.5.
    if (v < 1) _channel.setVolume(v);
    if (_pan != 0) _channel.setPan(_pan);
    if (!_endAttached) {
        // The callback may outlive this object, so it checks the weak flag before it touches this.
        std::weak_ptr<bool> alive = _alive;
        uint64_t start = _starts;
        _channel.onEnd([this, alive, start] {
            if (auto a = alive.lock(); a && *a) ended(start);
        });
        _endAttached = true;
    }
}

// A loop is restarted before the completion callback runs, so the callback sees the sound already
// playing again and may stop it.
void Sound::ended(uint64_t start) {
    if (start != _starts) return;  // an overlapped earlier start: it runs out on its own
    _pos = 0;
    if (isLoop) {
        _pos = _loopPos;
        startFrom(_loopPos);
        refresh();
    } else {
        isPlaying = false;
    }
    // The callback may replace itself; the copy keeps the running one alive until it returns.
    if (auto cb = _complete) cb(*this);
}

// A start refused by the switches also drops isLoop, so the sound does not claim to be looping
// while silent.
void Sound::play(bool fromStoredPosition) {
    if (!maySound()) {
        isPlaying = false;
        isLoop = false;
        return;
    }
    isPlaying = true;
    startFrom(fromStoredPosition ? _pos : 0);
    refresh();
}

void Sound::playFrom(double ms) {
    if (!maySound()) {
        isPlaying = false;
        isLoop = false;
        return;
    }
    isPlaying = true;
    _pos = finiteOr(ms, 0);
    startFrom(_pos);
    refresh();
}

void Sound::loop(double loopPos, bool resume) {
    if (!maySound()) {
        isPlaying = false;
        isLoop = false;
        return;
    }
    isPlaying = true;
    isLoop = true;
    _loopPos = finiteOr(loopPos, 0);
    // Only the first pass uses the stored position. After a pause at 1500 ms, loop(0, true) plays
    // from 1500 to the end, and ended() then restarts at 0.
    startFrom(resume ? _pos : _loopPos);
    refresh();
}

// isLoop is left as it is, and the position is read before the channel stops so that a later
// resume can start from it.
void Sound::pause() {
    isPlaying = false;
    if (!handleOrComplain()) return;
    _pos = _channel.position();
    _channel.stop();
}

void Sound::stop() {
    // The flags and positions are reset before the handle check, so they are cleared even for a
    // sound without a handle.
    isPlaying = false;
    isLoop = false;
    _pos = 0;
    _loopPos = 0;
    if (!handleOrComplain()) return;
    _channel.stop();
    _pitchSound = false;
    _target.clear();
    // clear() alone would keep the memory of the last pitch block; this asks for it to be
    // released.
    _target.shrink_to_fit();
}

void Sound::cleanup() {
    stop();
    // Decoded assets hold no open stream: there is nothing to close.
    if (_hasChannel) _channel.onEnd({});
    _endAttached = false;
}

void Sound::letRingOut() {
    if (!_hasChannel) return;
    // The new number makes ended() ignore the playback that is let go. _hasChannel stays true with
    // an idle handle, so a following stop() neither reaches the old playback nor writes the
    // diagnostic.
    ++_starts;
    _channel = tvx::Playback{};
    _endAttached = false;
    isPlaying = false;
    isLoop = false;
    _pos = 0;
    _loopPos = 0;
}

// ---- volume, pan, levels ----

void Sound::setVolume(double v) {
    // NaN is refused first because std::clamp would let it through.
    if (!handleOrComplain() || std::isnan(v)) return;
    _volume = std::clamp(v, 0.0, 1.0);
    // The factor goes to the channel only; storing the product would apply it again at the next
    // start.
    _channel.setVolume(_volume * factor());
}

void Sound::setPan(double p) {
    if (!handleOrComplain() || std::isnan(p)) return;
    _pan = std::clamp(p, -1.0, 1.0);
    _channel.setPan(_pan);
}

std::optional<std::pair<double, double>> Sound::levels() {
    if (!handleOrComplain()) return std::nullopt;
    return std::make_pair(_channel.rightPeak(), _channel.leftPeak());
}

double Sound::rightLevel() { return handleOrComplain() ? _channel.rightPeak() : 0; }

double Sound::leftLevel() { return handleOrComplain() ? _channel.leftPeak() : 0; }

double Sound::peak() {
    if (!handleOrComplain()) return 0;
    return (_channel.leftPeak() + _channel.rightPeak()) / 2;
}

double Sound::position() { return handleOrComplain() ? _channel.position() : 0; }

// ---- pitch playback ----

void Sound::setPitchRate(double r) { _pitchRate = !(r > 0) ? 0 : std::min(r, kMaxPitchRate); }

void Sound::pitchPlay(double startSkip, double endSkip) {
    if (!maySound()) {
        isPlaying = false;
        isLoop = false;
        return;
    }
    _skip_bytes_at_start = std::max(0.0, finiteOr(startSkip, 0));
    _skip_bytes_at_end = std::max(0.0, finiteOr(endSkip, 0));
    _target.clear();
    _position = 0;
    // A rate set before this call is lost; setPitchRate has to follow it for anything to be heard.
    _pitchRate = 0;
    tvx::Mixer* mixer = tvx::Mixer::current();
    // The number is raised before the feed captures it; otherwise the feed would count as an older
    // start and end at once.
    ++_starts;
    std::weak_ptr<bool> alive = _alive;
    uint64_t start = _starts;
    // The source's own rate: at rate 1 the blocks are the asset's frames as they are.
    auto feed = [this, alive, start](float* out, int frames) {
        auto a = alive.lock();
        if (!a || !*a || start != _starts || !_pitchSound) return 0;  // detached: the sound ends
        return fillPitchBlock(out, frames);
    };
    // maySound() has already ruled out a null asset, so its rate can be read here.
    _channel = mixer ? mixer->stream(feed, kBlockSize, _soundObj->rate()) : tvx::Playback{};
    _hasChannel = static_cast<bool>(_channel);
    _endAttached = false;
    _pitchSound = _hasChannel;
    if (_hasChannel) logStart();
    isPlaying = true;
    refresh();
}

// Fills one block by linear interpolation between source frames, starting at the fractional read
// position, and moves that position on by block times rate.
int Sound::fillPitchBlock(float* out, int frames) {
    const double rate = _pitchRate;
    const int block = std::min(frames, kBlockSize);
    int written = 0;
    if (rate > 0) {
        const double scaled = block * rate;  // source frames this block consumes
        const auto p = static_cast<int64_t>(std::floor(_position));
        // At position 4608.25, p is 4608 and alpha is 0.25, so the fraction carries over from
        // block to block without a jump.
        const double alpha = _position - static_cast<double>(p);
        // Two extra frames cover the starting fraction and the right-hand neighbour: 3072 frames
        // at rate 1.5 consume 4608 and ask for 4610.
        const auto need = static_cast<int64_t>(std::ceil(scaled)) + 2;
        // Never more room than the sound has left past p, plus the neighbours read past the last frame.
        const int64_t room = std::clamp<int64_t>(_soundObj->frames() - p, 0, need) + 2;
        _target.assign(static_cast<size_t>(room) * 2, 0.0f);
        const int64_t got = _soundObj->extract(_target.data(), need, p);
        // Near the end fewer frames arrive and the block is cut to match: 1000 source frames at
        // rate 2 give 500 output frames.
        int64_t count = got == need ? block : static_cast<int64_t>(static_cast<double>(got) / rate);
        count = std::clamp<int64_t>(count, 0, block);
        auto at = [&](int64_t i, int c) { return i < room ? _target[static_cast<size_t>(i) * 2 + c] : 0.0f; };
        double cursor = alpha;
        int64_t index = -1;
        float l0 = 0, r0 = 0, l1 = 0, r1 = 0;
        for (int64_t n = 0; n < count; ++n) {
            auto i = static_cast<int64_t>(cursor);
            // Below rate 1 several output frames fall between the same two source frames, which
            // are then read only once.
            if (i != index) {
                index = i;
                l0 = at(i, 0);
                r0 = at(i, 1);
                l1 = at(i + 1, 0);
                r1 = at(i + 1, 1);
            }
            auto f = static_cast<float>(cursor - static_cast<double>(i));
            // With neighbours 0.2 and 0.6 and f = 0.25 the result is 0.3.
            out[n * 2] = l0 + f * (l1 - l0);
            out[n * 2 + 1] = r0 + f * (r1 - r0);
            cursor += rate;
        }
        written = static_cast<int>(count);
        _position += scaled;
        if (_position >= static_cast<double>(_soundObj->frames()) - _skip_bytes_at_end)
            _position = _skip_bytes_at_start;
    }
    // The unwritten rest is silence and the block is still reported as full, so a zero rate or the
    // sound's end does not end the stream.
    std::fill(out + static_cast<size_t>(written) * 2, out + static_cast<size_t>(block) * 2, 0.0f);
    return block;
}
