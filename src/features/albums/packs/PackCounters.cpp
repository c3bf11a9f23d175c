/*
 * Keeps the shown counts of regular and joker packs and tells listeners of changes. The total is
 * computed on demand, so it cannot drift from its parts.
 */
#include "features/albums/packs/PackCounters.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"

namespace zuviva {

std::shared_ptr<PackCounters> PackCounters::Current() {
    return Bg::HasC() ? Bg::C().Find<PackCounters>() : nullptr;
}

void PackCounters::SetRegular(int count) {
    _regular = count;
    Raise(onRegularChanged, count);
}

void PackCounters::SetJokers(int count) {
    _jokers = count;
    Raise(onJokersChanged, count);
}

// The setters store the count before this runs, so 3 regular and 2 jokers already report 5 here.
void PackCounters::Raise(CallbackList<int>& changed, int count) {
    changed.Invoke(count);
    onTotalChanged.Invoke(Total());
}

// An unknown name gives null and leaves `number` untouched.
CallbackList<int>* PackCounters::Count(std::string_view name, int& number) {
    if (name == REGULAR) {
        number = _regular;
        return &onRegularChanged;
    }
    if (name == JOKERS) {
        number = _jokers;
        return &onJokersChanged;
    }
    if (name == TOTAL) {
        number = Total();
        return &onTotalChanged;
    }
    return nullptr;
}

} // namespace zuviva
