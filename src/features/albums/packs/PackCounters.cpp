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

void PackCounters::Raise(CallbackList<int>& changed, int count) {
    changed.Invoke(count);
    onTotalChanged.Invoke(Total());
}

CallbackList<int>* PackCounters::Count(CounterIndicationView::IndicationInfoType type, int& number) {
    using T = CounterIndicationView::IndicationInfoType;
    switch (type) {
    case T::NumberOfRegularPacks:
        number = _regular;
        return &onRegularChanged;
    case T::NumberOfJokerPacks:
        number = _jokers;
        return &onJokersChanged;
    case T::NmberOfTotalPacks:
        number = Total();
        return &onTotalChanged;
    case T::Other:
        break;
    }
    return nullptr;
}

} // namespace zuviva
