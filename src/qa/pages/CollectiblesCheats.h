#pragma once

#include "qa/CheatOptions.h"

namespace zuviva {

/// The collectibles group of the options panel, which "Cheats Type" can show alone. All its rows are the features'.
class CollectiblesCheats final : public CheatGroup {
protected:
    void OnCreated() override;
};

} // namespace zuviva
