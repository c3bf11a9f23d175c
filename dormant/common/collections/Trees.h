#pragma once

#include "common/collections/LazySequence.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zuviva {

/// Walks any tree whose shape is given by a function from a node to its children, as sequences made while read.
/// The children must be the same each time they are asked for; a node reachable twice is walked twice.
namespace Trees {

template <typename T>
using ChildrenFunc = std::function<std::vector<T>(const T&)>;

/// The head, then the whole walk of each child in turn (pre-order).
template <typename T>
LazySequence<T> AsDFS(T head, ChildrenFunc<T> childrenFunc) {
    return LazySequence<T>([head, childrenFunc] {
        struct Level {
            std::vector<T> children;
            size_t next = 0;
        };
        return typename LazySequence<T>::Pull(
            [head, childrenFunc, levels = std::vector<Level>{}, last = std::optional<T>{}, started = false]() mutable {
                if (!started) {
                    started = true;
                    last = head;
                    return std::optional<T>(head);
                }
                // The children of the node given last are asked for only once the reader wants what follows it.
                if (last) {
                    levels.push_back({childrenFunc(*last), 0});
                    last.reset();
                }
                while (!levels.empty() && levels.back().next >= levels.back().children.size())
                    levels.pop_back();
                if (levels.empty())
                    return std::optional<T>();
                last = levels.back().children[levels.back().next++];
                return last;
            });
    });
}

/// The head, then level by level, each node's children in order.
template <typename T>
LazySequence<T> AsBFS(T head, ChildrenFunc<T> childrenFunc) {
    return LazySequence<T>([head, childrenFunc] {
        return
            typename LazySequence<T>::Pull([head, childrenFunc, waiting = std::deque<T>{}, children = std::vector<T>{},
                                            next = size_t{0}, started = false]() mutable {
                if (!started) {
                    started = true;
                    waiting.push_back(head);
                    return std::optional<T>(head);
                }
                while (next >= children.size()) {
                    if (waiting.empty())
                        return std::optional<T>();
                    children = childrenFunc(waiting.front());
                    waiting.pop_front();
                    next = 0;
                }
                waiting.push_back(children[next]);
                return std::optional<T>(children[next++]);
            });
    });
}

/// The children of the head, then the descendants of each child in turn; the head itself is not part of it. The
/// head's children are asked for at the call, the deeper ones as the reading reaches them.
template <typename T>
LazySequence<T> Descendants(const T& head, ChildrenFunc<T> childrenFunc) {
    auto firstPart = std::make_shared<const std::vector<T>>(childrenFunc(head));
    auto secondPart = std::make_shared<const std::vector<T>>(childrenFunc(head));
    return LazySequence<T>([firstPart, secondPart, childrenFunc] {
        return typename LazySequence<T>::Pull(
            [firstPart, secondPart, childrenFunc, next = size_t{0}, child = size_t{0},
             below = std::optional<typename LazySequence<T>::iterator>{}]() mutable -> std::optional<T> {
                if (next < firstPart->size())
                    return (*firstPart)[next++];
                for (;;) {
                    if (below && !(*below == std::default_sentinel)) {
                        T node = **below;
                        ++*below;
                        return node;
                    }
                    if (child >= secondPart->size())
                        return std::nullopt;
                    below = Descendants((*secondPart)[child++], childrenFunc).begin();
                }
            });
    });
}

} // namespace Trees
} // namespace zuviva
