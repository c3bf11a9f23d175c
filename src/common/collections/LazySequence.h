#pragma once

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace zuviva {

/// A sequence made as it is read. Each reading starts anew from the beginning; a failure while producing an element
/// reaches the reader at that element.
template <typename T>
class LazySequence {
public:
    /// Gives the next element, or none at the end.
    using Pull = std::function<std::optional<T>()>;
    /// Starts one reading.
    using Start = std::function<Pull()>;

    explicit LazySequence(Start start) : _start(std::move(start)) {}

    class iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        explicit iterator(std::shared_ptr<Pull> pull) : _pull(std::move(pull)) { ++*this; }

        const T& operator*() const { return *_current; }
        const T* operator->() const { return &*_current; }
        iterator& operator++() {
            _current = (*_pull)();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !_current.has_value(); }

    private:
        std::shared_ptr<Pull> _pull;
        std::optional<T> _current;
    };

    iterator begin() const { return iterator(std::make_shared<Pull>(_start())); }
    std::default_sentinel_t end() const { return {}; }

    std::vector<T> ToVector() const {
        std::vector<T> elements;
        for (const T& element : *this)
            elements.push_back(element);
        return elements;
    }

private:
    Start _start;
};

} // namespace zuviva
