#pragma once

#include "common/events/Callback.h"
#include "ui/widgets/SmallTexts.h"

#include <memory>
#include <string_view>

namespace zuviva {

/// The pack counts that the albums' buttons and badges show. They trail the album's own counts while packs fly: a
/// pack counts here as it lands. The albums' install keeps one for each root, where badges find it as their counts.
class PackCounters final : public IBadgeCounts {
public:
    /// The names that badges give the counts in content.
    static constexpr std::string_view REGULAR = "NumberOfRegularPacks";
    static constexpr std::string_view JOKERS = "NumberOfJokerPacks";
    static constexpr std::string_view TOTAL = "NmberOfTotalPacks";

    /// The running root's counters; none without a root or without the albums.
    static std::shared_ptr<PackCounters> Current();

    int Regular() const { return _regular; }
    int Jokers() const { return _jokers; }
    int Total() const { return _regular + _jokers; }

    /// Shows a new count, raising its list and then the total's.
    void SetRegular(int count);
    void SetJokers(int count);

    CallbackList<int>* Count(std::string_view name, int& number) override;

    CallbackList<int> onRegularChanged;
    CallbackList<int> onJokersChanged;
    CallbackList<int> onTotalChanged;

private:
    void Raise(CallbackList<int>& changed, int count);

    int _regular = 0;
    int _jokers = 0;
};

} // namespace zuviva
