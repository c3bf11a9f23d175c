#pragma once

#include <utility>

namespace engine {

/// Lends a list that is kept between calls for its room: empty for one call and handed back emptied at its end, so
/// that what runs every frame allocates nothing and holds nothing past the call. A call made meanwhile (a resize
/// that sets off another layout, say) finds nothing there and makes its own. `List` has `clear()`.
template <typename List>
class KeptRoom {
public:
    explicit KeptRoom(List& kept) : _kept(kept), list(std::exchange(kept, {})) { list.clear(); }
    KeptRoom(const KeptRoom&) = delete;
    KeptRoom& operator=(const KeptRoom&) = delete;
    ~KeptRoom() {
        list.clear();
        _kept = std::move(list);
    }

private:
    List& _kept;

public:
    List list;
};

} // namespace engine
