#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class CancellationSource;
class CancellationToken;

/// A touch of an object that has been destroyed. It ends the flow that made it, which logs it as an error.
class MissingObject : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// The base of nodes, components, controllers and every other class with a member coroutine.
///
/// Always owned by `shared_ptr` and made by `Create`, which calls `OnCreated` straight after construction: that is
/// where an object starts flows and subscribes, since `shared_from_this()` fails in constructors and destructors.
/// `Destroy` takes effect at the frame's end, when `OnDestroyed` runs; from then on the object counts as absent,
/// although its memory lasts while anything still holds it.
class Object : public std::enable_shared_from_this<Object> {
public:
    enum class State {
        Alive,
        /// `Destroy` was called; the object is still present until the frame's end.
        DestroyRequested,
        /// Inside `OnDestroyed`: `Ref`s still resolve.
        Destroying,
        Destroyed,
    };

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    template <typename T, typename... Arguments>
        requires std::is_base_of_v<Object, T>
    static std::shared_ptr<T> Create(Arguments&&... arguments) {
        auto object = std::make_shared<T>(std::forward<Arguments>(arguments)...);
        static_cast<Object&>(*object).OnCreated();
        return object;
    }

    /// Asks for the object to be destroyed at the frame's end. Calling it again does nothing.
    void Destroy();
    /// Destroys now: for owners that are torn down outside the frame loop, such as a restart or a test.
    void DestroyImmediately();

    State GetState() const { return _state; }
    /// True until the destroy hook has run.
    bool IsPresent() const { return _state != State::Destroyed; }
    bool IsDestroyRequested() const { return _state != State::Alive; }

    /// Process-wide objects (ticker, timers, purchases) keep their flows across a restart.
    bool IsProcessWide() const { return _processWide; }
    void SetProcessWide(bool processWide) { _processWide = processWide; }

    /// A name for logs: the type's, unless a subclass knows better.
    virtual std::string DebugName() const;

    /// Runs the destroy hooks of every object whose destruction was asked for, also of those asked for meanwhile.
    /// The frame loop calls it at the frame's end.
    static void DestroyPending();
    /// How many objects exist, destroyed or not, for tests that compare with a baseline.
    static std::size_t LiveCount();

    /// Cancelled once the destroy hook has run, for waits that must not outlive the object.
    CancellationToken DestroyToken();

    std::shared_ptr<Object> SharedFromThis() { return shared_from_this(); }
    std::weak_ptr<Object> WeakFromThis() { return weak_from_this(); }

protected:
    Object();

    virtual void OnCreated() {}
    /// Runs within `Destroy` or `DestroyImmediately`, once the object counts as destroy-requested, so that owners
    /// can pass the request on (a node to its subtree) before their own hook is queued.
    virtual void OnDestroyRequested() {}
    /// Runs once, at the frame's end after `Destroy`, or within `DestroyImmediately`.
    virtual void OnDestroyed() {}
    /// False skips the destroy hook, for objects whose creation hook never ran.
    virtual bool WantsDestroyHook() const { return true; }

private:
    void RunDestroyHook();
    void CancelDestroyToken();

    State _state = State::Alive;
    bool _processWide = false;
    std::shared_ptr<CancellationSource> _destroySource;
};

/// How everyone but the owner holds an object: weak, and false once the object is destroyed.
/// `->` on an absent object throws `MissingObject`, and keeps a present one alive for the rest of the expression.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const std::shared_ptr<U>& object) : _object(object) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _object(other.Weak()) {}
    /// Holds an object that the caller has at hand, such as `*this`.
    static Ref From(T& object) {
        return Ref(std::static_pointer_cast<T>(static_cast<Object&>(object).SharedFromThis()));
    }

    /// The object while it is present, else null.
    std::shared_ptr<T> Lock() const {
        auto object = _object.lock();
        if (object && !static_cast<const Object&>(*object).IsPresent())
            return nullptr;
        return object;
    }
    /// The object, or `MissingObject`.
    std::shared_ptr<T> Get() const {
        if (auto object = Lock())
            return object;
        throw MissingObject(std::string("Missing object: ") + (_object.expired() ? "released" : "destroyed"));
    }

    explicit operator bool() const { return Lock() != nullptr; }

    /// Keeps the object alive while the member is used.
    class Access {
    public:
        explicit Access(std::shared_ptr<T> object) : _object(std::move(object)) {}
        T* operator->() const { return _object.get(); }

    private:
        std::shared_ptr<T> _object;
    };
    Access operator->() const { return Access(Get()); }
    T& operator*() const { return *Get(); }

    const std::weak_ptr<T>& Weak() const { return _object; }
    void Reset() { _object.reset(); }

    template <typename U>
    Ref<U> As() const {
        return Ref<U>(std::dynamic_pointer_cast<U>(Lock()));
    }

    /// Whether both name the same object, present or not.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return !_object.owner_before(other.Weak()) && !other.Weak().owner_before(_object);
    }
    bool Is(const T* object) const { return Lock().get() == object; }

private:
    std::weak_ptr<T> _object;
};

} // namespace engine
