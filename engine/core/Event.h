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
        Delegate d;
        d.fn_ = [object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); };
        d.target_ = Ref<Object>(static_cast<Object*>(object));
        d.type_ = typeid(T);
        d.key_.assign(reinterpret_cast<const char*>(&method), sizeof(method));
        d.bound_ = true;
        return d;
    }
    template <class T>
    static Delegate Bind(T* object, R (T::*method)(A...) const) {
        Delegate d;
        d.fn_ = [object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); };
        d.target_ = Ref<Object>(const_cast<Object*>(static_cast<const Object*>(object)));
        d.type_ = typeid(T);
        d.key_.assign(reinterpret_cast<const char*>(&method), sizeof(method));
        d.bound_ = true;
        return d;
    }

    // False when empty or when its bound object is gone.
    explicit operator bool() const { return fn_ && (!bound_ || target_.Get() != nullptr); }
    bool IsBound() const { return bound_; }
    Object* Target() const { return target_.Get(); }
    R operator()(A... args) const { return fn_(std::forward<A>(args)...); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.bound_ && b.bound_ && a.target_.Get() == b.target_.Get() && a.target_.Get() != nullptr &&
               a.type_ == b.type_ && a.key_ == b.key_;
    }

private:
    std::function<R(A...)> fn_;
    Ref<Object> target_;
    std::type_index type_ = typeid(void);
    std::string key_;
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
        if (entries_.empty()) return;
        std::vector<Listener> snapshot;
        snapshot.reserve(entries_.size());
        for (const Entry& e : entries_) snapshot.push_back(e.listener);
        for (const Listener& l : snapshot)
            if (l) l(args...);
    }
    void operator()(A... args) { Invoke(args...); }

private:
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
