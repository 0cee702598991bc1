// A move-only callable with its captures stored inline: the scheduler's steps are made and dropped many
// times a second, and std::function takes heap memory for any capture that is not trivially copyable or
// larger than two pointers. Captures up to kCallbackInline bytes never allocate; larger ones do, once.
#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace tvx {

constexpr std::size_t kCallbackInline = 64;

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() noexcept = default;
    Callback(std::nullptr_t) noexcept {}  // NOLINT: as `done = {}` or nullptr reads at call sites

    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, Callback> && std::is_invocable_r_v<R, D&, Args...>>>
    Callback(F&& f) {  // NOLINT: lambdas convert implicitly, as they do to std::function
        // An empty std::function (or null function pointer) makes an empty callback, so `if (cb)` still
        // tells whether there is anything to call.
        if constexpr (std::is_constructible_v<bool, const D&>) {
            if (!static_cast<bool>(f)) return;
        }
        if constexpr (fitsInline<D>()) {
            ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
            ops_ = &inlineOps<D>;
        } else {
            *reinterpret_cast<D**>(buf_) = new D(std::forward<F>(f));
            ops_ = &heapOps<D>;
        }
    }

    Callback(Callback&& o) noexcept { take(o); }
    Callback& operator=(Callback&& o) noexcept {
        if (this != &o) {
            reset();
            take(o);
        }
        return *this;
    }
    Callback& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    ~Callback() { reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    R operator()(Args... args) { return ops_->call(buf_, std::forward<Args>(args)...); }

    // Destroys the captures now (a finished step must not keep what it captured alive).
    void reset() noexcept {
        if (ops_) {
            const Ops* o = ops_;
            ops_ = nullptr;
            o->destroy(buf_);
        }
    }

    // Whether a callable of this type is stored without taking heap memory.
    template <class F>
    static constexpr bool fitsInline() {
        return sizeof(F) <= kCallbackInline && alignof(F) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<F>;
    }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
        void (*destroy)(void*) noexcept;
    };

    template <class D>
    static constexpr Ops inlineOps{
        [](void* p, Args&&... a) -> R { return (*static_cast<D*>(p))(std::forward<Args>(a)...); },
        [](void* from, void* to) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* p) noexcept { static_cast<D*>(p)->~D(); },
    };
    template <class D>
    static constexpr Ops heapOps{
        [](void* p, Args&&... a) -> R { return (**static_cast<D**>(p))(std::forward<Args>(a)...); },
        [](void* from, void* to) noexcept { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* p) noexcept { delete *static_cast<D**>(p); },
    };

    void take(Callback& o) noexcept {
        if (!o.ops_) return;
        o.ops_->move(o.buf_, buf_);
        ops_ = o.ops_;
        o.ops_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char buf_[kCallbackInline];
    const Ops* ops_ = nullptr;
};

}  // namespace tvx
