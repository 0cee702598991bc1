#include "runtime/mixer.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace tvx {
namespace mixer_detail {

// Playing: being mixed. Finished: the audio reached the end, the end handler is still to run.
// Over: stopped, or its end was delivered.
enum class State { Playing, Finished, Over };

struct Voice {
    // Fixed at the start.
    std::shared_ptr<const SoundAsset> asset;  // null for a generated sound
    int sourceRate = 0;
    double step = 1;  // source frames per output frame

    // Guarded by Shared::m.
    State state = State::Playing;
    int64_t idx = 0;  // source frame being played
    double frac = 0;  // position between idx and idx + 1
    float volume = 1, pan = 0;
    float peakL = 0, peakR = 0;
    // Generated sounds: a ring of queued frames, the first of which is source frame queueStart.
    std::vector<float> ring;
    int64_t ringFrames = 0, queueStart = 0, queued = 0;
    bool fedAll = false;  // the feed gave its last frames: the sound ends after the queue

    // Game thread only.
    StreamFeed feed;
    int blockFrames = 0;
    int64_t target = 0;  // frames kept queued ahead
    Callback<void()> onEnd;

    // An asset may still be decoding: only what is there is played, and its end is the end once the
    // decode is done. Read sourceDone() before available(), so that a done source's count is its last.
    int64_t available() const { return asset ? asset->playable() : queueStart + queued; }
    bool sourceDone() const { return asset ? asset->decoded() : fedAll; }
};

struct Shared {
    mutable std::mutex m;
    std::vector<std::shared_ptr<Voice>> voices;  // all not Over; only the game thread adds or removes
    int64_t underruns = 0;
};

}  // namespace mixer_detail

using mixer_detail::State;
using mixer_detail::Voice;

namespace {

// Where a block reads its source frames: a generated sound's ring of stereo floats, or an asset's 16-bit
// samples, mono or stereo. Picked once a block, so that the loop over its frames asks nothing per frame.
struct RingFrames {
    const float* ring;
    int64_t size;
    StereoFrame operator()(int64_t i) const {
        const float* p = ring + (i % size) * 2;
        return {p[0], p[1]};
    }
};
template <int Channels>
struct PcmFrames {
    const int16_t* pcm;
    StereoFrame operator()(int64_t i) const { return widen<Channels>(pcm + i * Channels); }
};

// Adds one voice's frames to out, from `available` frames of its source (final when `done`). Returns
// false when the source ran dry before the block was full.
template <class Frames>
bool mixFrames(Voice& v, Frames frame, float* out, int frames, bool done, int64_t available) {
    float gl = v.volume * (v.pan > 0 ? 1 - v.pan : 1);
    float gr = v.volume * (v.pan < 0 ? 1 + v.pan : 1);
    float pl = 0, pr = 0;
    bool dry = false;
    for (int n = 0; n < frames; ++n) {
        if (v.idx >= available) {
            if (done) v.state = State::Finished;
            else dry = true;
            break;
        }
        StereoFrame a = frame(v.idx);
        float l = a.left, r = a.right;
        if (v.frac > 0) {
            if (v.idx + 1 < available) {
                StereoFrame b = frame(v.idx + 1);
                float f = static_cast<float>(v.frac);
                l += f * (b.left - l);
                r += f * (b.right - r);
            } else if (!done) {
                dry = true;
                break;
            }
        }
        l *= gl;
        r *= gr;
        out[n * 2] += l;
        out[n * 2 + 1] += r;
        pl = std::max(pl, std::fabs(l));
        pr = std::max(pr, std::fabs(r));
        v.frac += v.step;
        auto whole = static_cast<int64_t>(v.frac);
        v.idx += whole;
        v.frac -= static_cast<double>(whole);
        if (done && v.idx >= available) {
            v.state = State::Finished;
            break;
        }
    }
    v.peakL = pl;
    v.peakR = pr;
    return !dry;
}

// Adds one voice's contribution to out. Returns false when a generated sound ran dry.
bool mixVoice(Voice& v, float* out, int frames) {
    // One look for the block: a decode finishing meanwhile must not end the sound at a count read before.
    const bool done = v.sourceDone();
    const int64_t available = v.available();
    if (v.asset) {
        const int16_t* pcm = v.asset->pcm();
        return v.asset->channels() == 1 ? mixFrames(v, PcmFrames<1>{pcm}, out, frames, done, available)
                                        : mixFrames(v, PcmFrames<2>{pcm}, out, frames, done, available);
    }
    bool fed = mixFrames(v, RingFrames{v.ring.data(), v.ringFrames}, out, frames, done, available);
    // Frames behind the play position are never read again.
    int64_t drop = std::min(v.queued, v.idx - v.queueStart);
    if (drop > 0) {
        v.queueStart += drop;
        v.queued -= drop;
    }
    return fed;
}

bool usableRate(int rate) { return rate >= 1000 && rate <= 384000; }

}  // namespace

// ---- Playback ----

bool Playback::playing() const {
    if (!voice_) return false;
    std::lock_guard lock(shared_->m);
    return voice_->state != State::Over;
}

double Playback::position() const {
    if (!voice_) return 0;
    std::lock_guard lock(shared_->m);
    return (static_cast<double>(voice_->idx) + voice_->frac) * 1000.0 / voice_->sourceRate;
}

void Playback::stop() {
    if (!voice_) return;
    std::lock_guard lock(shared_->m);
    if (voice_->state == State::Over) return;
    voice_->state = State::Over;
    auto& vs = shared_->voices;
    vs.erase(std::remove(vs.begin(), vs.end(), voice_), vs.end());
}

double Playback::volume() const {
    if (!voice_) return 0;
    std::lock_guard lock(shared_->m);
    return voice_->volume;
}

void Playback::setVolume(double v) {
    if (!voice_ || !std::isfinite(v)) return;
    std::lock_guard lock(shared_->m);
    voice_->volume = static_cast<float>(std::clamp(v, 0.0, 1.0));
}

double Playback::pan() const {
    if (!voice_) return 0;
    std::lock_guard lock(shared_->m);
    return voice_->pan;
}

void Playback::setPan(double p) {
    if (!voice_ || !std::isfinite(p)) return;
    std::lock_guard lock(shared_->m);
    voice_->pan = static_cast<float>(std::clamp(p, -1.0, 1.0));
}

double Playback::leftPeak() const {
    if (!voice_) return 0;
    std::lock_guard lock(shared_->m);
    return voice_->state == State::Playing ? voice_->peakL : 0;
}

double Playback::rightPeak() const {
    if (!voice_) return 0;
    std::lock_guard lock(shared_->m);
    return voice_->state == State::Playing ? voice_->peakR : 0;
}

void Playback::onEnd(Callback<void()> fn) {
    if (voice_) voice_->onEnd = std::move(fn);
}

// ---- Mixer ----

Mixer* Mixer::current_ = nullptr;

Mixer* Mixer::current() { return current_; }

Mixer::Mixer(int outputRate)
    : rate_(usableRate(outputRate) ? outputRate : kStreamRate), shared_(std::make_shared<mixer_detail::Shared>()) {}

Mixer::~Mixer() { stopAll(); }

std::shared_ptr<Voice> Mixer::freeVoice() {
    // Held by nothing else: neither mixed (the list holds what is) nor steered by a Playback.
    for (auto& v : spareVoices_)
        if (v.use_count() == 1) {
            *v = Voice{};
            return v;
        }
    auto v = std::make_shared<Voice>();
    if (spareVoices_.size() < 2 * static_cast<size_t>(kMaxVoices)) spareVoices_.push_back(v);
    return v;
}

Playback Mixer::play(std::shared_ptr<const SoundAsset> asset, double startMs) {
    if (!asset) return {};
    auto v = freeVoice();
    v->sourceRate = asset->rate();
    v->step = static_cast<double>(asset->rate()) / rate_;
    double start = std::isfinite(startMs) ? std::max(0.0, startMs) * asset->rate() / 1000.0 : 0.0;
    // A sound not decoded yet decodes on a worker from now on, and plays as its frames come.
    asset->decodeInBackground();
    // Past the end the position rests at the end, and the end is delivered without waiting for audio.
    if (start >= static_cast<double>(asset->length())) {
        v->idx = asset->length();
        v->state = State::Finished;
    } else {
        v->idx = static_cast<int64_t>(start);
        v->frac = start - static_cast<double>(v->idx);
    }
    v->asset = std::move(asset);
    std::lock_guard lock(shared_->m);
    if (static_cast<int>(shared_->voices.size()) >= kMaxVoices) return {};
    shared_->voices.push_back(v);
    return Playback(shared_, v);
}

Playback Mixer::stream(StreamFeed feed, int blockFrames, int rate) {
    if (!feed || blockFrames <= 0 || blockFrames > (1 << 20) || !usableRate(rate)) return {};
    auto v = std::make_shared<Voice>();
    v->sourceRate = rate;
    v->step = static_cast<double>(rate) / rate_;
    v->feed = std::move(feed);
    v->blockFrames = blockFrames;
    // Two blocks or a fifth of a second ahead, whichever is more: enough to ride over a slow game frame.
    v->target = std::max<int64_t>(2 * static_cast<int64_t>(blockFrames), rate / 5);
    v->ringFrames = v->target + blockFrames;
    v->ring.assign(static_cast<size_t>(v->ringFrames) * 2, 0.0f);
    std::lock_guard lock(shared_->m);
    if (static_cast<int>(shared_->voices.size()) >= kMaxVoices) return {};
    shared_->voices.push_back(v);
    return Playback(shared_, v);
}

void Mixer::stopAll() {
    std::lock_guard lock(shared_->m);
    for (auto& v : shared_->voices) v->state = State::Over;
    shared_->voices.clear();
}

int Mixer::playingCount() const {
    std::lock_guard lock(shared_->m);
    return static_cast<int>(shared_->voices.size());
}

int64_t Mixer::underruns() const {
    std::lock_guard lock(shared_->m);
    return shared_->underruns;
}

void Mixer::feedStreams() {
    if (!wants_.empty()) return;  // a feed is running: this call came from inside it
    {
        std::lock_guard lock(shared_->m);
        for (auto& v : shared_->voices)
            if (!v->asset && v->state == State::Playing && !v->fedAll && v->queued < v->target)
                wants_.emplace_back(v, v->target - v->queued);
    }
    // Feeds are game code: they run unlocked and may start or stop sounds, their own included.
    for (auto& [v, frames] : wants_) {
        size_t need = static_cast<size_t>(v->blockFrames) * 2;
        if (feedScratch_.size() < need) feedScratch_.resize(need);
        for (int64_t got = 0; got < frames;) {
            std::fill_n(feedScratch_.begin(), need, 0.0f);
            int n = std::clamp(v->feed(feedScratch_.data(), v->blockFrames), 0, v->blockFrames);
            std::lock_guard lock(shared_->m);
            if (v->state != State::Playing) break;
            for (int i = 0; i < n; ++i) {
                float* dst = v->ring.data() + ((v->queueStart + v->queued) % v->ringFrames) * 2;
                for (int c = 0; c < 2; ++c) {
                    float s = feedScratch_[static_cast<size_t>(i) * 2 + c];
                    dst[c] = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
                }
                ++v->queued;
            }
            if (n < v->blockFrames) {
                v->fedAll = true;
                break;
            }
            got += n;
        }
    }
    wants_.clear();
}

void Mixer::deliverEnds() {
    if (!ended_.empty()) return;  // an end handler is delivering: this call came from inside it
    {
        std::lock_guard lock(shared_->m);
        auto& vs = shared_->voices;
        for (auto& v : vs)
            if (v->state == State::Finished) {
                v->state = State::Over;
                ended_.push_back(v);
            }
        if (ended_.empty()) return;
        vs.erase(std::remove_if(vs.begin(), vs.end(), [](auto& v) { return v->state == State::Over; }), vs.end());
    }
    for (auto& v : ended_) {
        auto fn = std::move(v->onEnd);
        v->onEnd = nullptr;
        if (fn) fn();
    }
    ended_.clear();
}

void Mixer::render(float* out, int frames) {
    if (frames <= 0) return;
    std::fill_n(out, static_cast<size_t>(frames) * 2, 0.0f);
    {
        std::lock_guard lock(shared_->m);
        for (auto& v : shared_->voices) {
            if (waitForDecodes_ && v->asset && !v->asset->decoded()) v->asset->frames();  // waits for it
            // A sound that has not been fed yet is waiting for its start, not running dry.
            if (v->state == State::Playing && !mixVoice(*v, out, frames) && v->available() > 0) ++shared_->underruns;
        }
    }
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// ---- AudioOutput ----

void AudioOutput::attach(int rate) {
    mixer_ = std::make_unique<Mixer>(rate);
    Mixer::current_ = mixer_.get();
}

AudioOutput::~AudioOutput() {
    if (mixer_ && Mixer::current_ == mixer_.get()) Mixer::current_ = nullptr;
}

}  // namespace tvx
