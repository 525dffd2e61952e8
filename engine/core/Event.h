#pragma once
// Delegates, callback lists and authored events.
//
// Delegate<R(Args...)>: a callable that is either bound to an object's member operation
// (compares equal to another delegate naming the same operation of the same object, and
// reads as absent once the object is destroyed) or a plain function (never equal).
// CallbackList<Args...>: listeners added by code, run in the order added.
// Event<Args...>: a CallbackList plus listeners bound in data ([{"target": "Path",
// "method": "Show"}], zero-argument methods listed by the target type's Reflect); bound
// listeners run first.
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F, A...> &&
                                                !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F&& f) : fn_(std::forward<F>(f)) {}

    template <class T>
    static Delegate Bind(T* object, R (T::*method)(A...)) {
        return Bound(object, const_cast<Object*>(static_cast<const Object*>(object)), method);
    }
    template <class T>
    static Delegate Bind(T* object, R (T::*method)(A...) const) {
        return Bound(object, const_cast<Object*>(static_cast<const Object*>(object)), method);
    }

    // False when empty or when its bound object is gone.
    explicit operator bool() const { return bound_ ? target_.Get() != nullptr : bool(fn_); }
    bool IsBound() const { return bound_; }
    Object* Target() const { return target_.Get(); }
    R operator()(A... args) const {
        if (bound_) return call_(object_, method_, std::forward<A>(args)...);
        return fn_(std::forward<A>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.bound_ && b.bound_ && a.target_.Get() == b.target_.Get() && a.target_.Get() != nullptr &&
               a.type_ == b.type_ && std::memcmp(a.method_, b.method_, kMethodBytes) == 0;
    }

private:
    // A member operation's pointer, kept as bytes: a bound delegate then copies (as the
    // callback lists do on every call) without touching the heap.
    static constexpr size_t kMethodBytes = 4 * sizeof(void*);
    using Call = R (*)(void* object, const unsigned char* method, A... args);

    template <class T, class M>
    static Delegate Bound(T* object, Object* target, M method) {
        static_assert(sizeof(M) <= kMethodBytes, "a member pointer larger than the delegate keeps");
        Delegate d;
        d.call_ = [](void* o, const unsigned char* bytes, A... args) -> R {
            M m;
            std::memcpy(&m, bytes, sizeof m);
            return (static_cast<T*>(o)->*m)(std::forward<A>(args)...);
        };
        d.object_ = const_cast<void*>(static_cast<const void*>(object));
        std::memcpy(d.method_, &method, sizeof method);
        d.target_ = Ref<Object>(target);
        d.type_ = typeid(T);
        d.bound_ = true;
        return d;
    }

    std::function<R(A...)> fn_;  // a plain function
    Ref<Object> target_;
    void* object_ = nullptr;
    Call call_ = nullptr;
    std::type_index type_ = typeid(void);
    alignas(void*) unsigned char method_[kMethodBytes] = {};
    bool bound_ = false;
};

// Listeners added by code. Invoking runs a snapshot: listeners added or removed during
// the call take effect from the next one.
template <class... A>
class CallbackList {
public:
    using Listener = Delegate<void(A...)>;

    // Returns a token for Remove(int).
    int Add(Listener listener) {
        entries_.push_back({std::move(listener), ++nextToken_});
        return nextToken_;
    }
    template <class T>
    int Add(T* object, void (T::*method)(A...)) {
        return Add(Listener::Bind(object, method));
    }
    // Removes the last listener equal to `listener` (same object and operation).
    void Remove(const Listener& listener) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->listener == listener) {
                entries_.erase(std::next(it).base());
                return;
            }
    }
    template <class T>
    void Remove(T* object, void (T::*method)(A...)) {
        Remove(Listener::Bind(object, method));
    }
    void Remove(int token) {
        std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
    }
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }

    void Invoke(A... args) {
        const size_t n = entries_.size();
        if (n == 0) return;
        // The snapshot of the usual handful of listeners stays on the stack, so that a call
        // allocates nothing; a longer list takes its snapshot from the heap.
        if (n <= kSnapshotOnStack) {
            std::array<Listener, kSnapshotOnStack> snapshot;
            for (size_t i = 0; i < n; ++i) snapshot[i] = entries_[i].listener;
            for (size_t i = 0; i < n; ++i)
                if (snapshot[i]) snapshot[i](args...);
            return;
        }
        std::vector<Listener> snapshot;
        snapshot.reserve(n);
        for (const Entry& e : entries_) snapshot.push_back(e.listener);
        for (const Listener& l : snapshot)
            if (l) l(args...);
    }
    void operator()(A... args) { Invoke(args...); }

private:
    static constexpr size_t kSnapshotOnStack = 8;
    struct Entry {
        Listener listener;
        int token;
    };
    std::vector<Entry> entries_;
    int nextToken_ = 0;
};

// A listener bound in data: a target object and one of its reflected methods.
struct BoundCall {
    Ref<Object> target;
    std::string method;
    void Invoke() const;
};

template <class... A>
class Event : public CallbackList<A...> {
public:
    std::vector<BoundCall> persistent;
    void Invoke(A... args) {
        std::vector<BoundCall> calls = persistent;
        for (const BoundCall& c : calls) c.Invoke();
        CallbackList<A...>::Invoke(args...);
    }
    void operator()(A... args) { Invoke(args...); }
};

namespace detail {
bool ReadBoundCalls(std::vector<BoundCall>& calls, const Json& j, ReadContext& ctx);
void CopyBoundCalls(const std::vector<BoundCall>& from, std::vector<BoundCall>& to, CopyContext& ctx);
}  // namespace detail

template <class... A>
struct ValueTraits<Event<A...>> {
    static bool Read(Event<A...>& e, const Json& j, ReadContext& ctx) {
        return detail::ReadBoundCalls(e.persistent, j, ctx);
    }
    static void Write(const Event<A...>&, Json& out, WriteContext&) { out = Json::array(); }
    static void Copy(const Event<A...>& from, Event<A...>& to, CopyContext& ctx) {
        detail::CopyBoundCalls(from.persistent, to.persistent, ctx);
    }
};

}  // namespace engine
