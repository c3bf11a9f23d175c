#pragma once

#include "engine/async/Event.h"

#include <memory>
#include <utility>

namespace zuviva {

/// A set of event subscriptions that end together: a view drops them all whenever it leaves the screen.
class ViewListeners {
public:
    template <typename... Arguments, typename Handler>
    void Add(engine::Event<Arguments...>& event, Handler handler) {
        if (!_token)
            _token = std::make_shared<int>(0);
        event.Subscribe(std::weak_ptr<const void>(_token), std::move(handler));
    }
    /// Ends every subscription made so far; later ones start a new set.
    void Remove() { _token.reset(); }
    bool Empty() const { return _token == nullptr; }

private:
    std::shared_ptr<int> _token;
};

} // namespace zuviva
