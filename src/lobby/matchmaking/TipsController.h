#pragma once

#include "zuviva/match/model/rules/GameVariant.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

/// One tip shown while the player waits for an opponent.
struct TipModel {
    /// May hold the two characters backslash and n for a line break.
    std::string TipText;
    bool IsGeneralTip = false;
    std::vector<ZuvivaGameVariant> SupportedVariants;
    int MinLevelForTip = 0;

    bool HasSupportForVariant(ZuvivaGameVariant variant) const;
    bool IsEligibleForCurrentPlayerLevel(int playerLevel) const { return playerLevel >= MinLevelForTip; }
};

/// The tips that content supplies.
struct Tips {
    std::vector<TipModel> SearchOpponentTips;
};

/// Picks the tips that the find-game popup cycles through, by the table's variant and the player's level.
class TipsController {
public:
    enum class TipType { SearchOpponent = 0, InGame = 1 };
    /// The content file of the tips.
    static constexpr std::string_view CONTENT_FILE = "lobby/search_tips.xml";

    /// Reads the tips file:
    ///
    ///     <Tips>
    ///       <Tip text="Match the open ends" general="true" minLevel="1"/>
    ///       <Tip text="Multiples of five score" variants="AllFives"/>
    ///     </Tips>
    ///
    /// Throws `std::runtime_error` naming what it does not know.
    static Tips Parse(std::string_view xml);

    TipsController(std::shared_ptr<const Tips> tips, std::function<int()> playerLevel)
        : _tips(std::move(tips)), _playerLevel(std::move(playerLevel)) {}

    /// None when no tip fits; the popup then shows none.
    std::optional<std::vector<std::string>> GetSearchOpponentTipsForVariant(ZuvivaGameVariant variant) const;
    bool ValidateTipList(TipType type) const;

    /// A tip's text as shown, with its written line breaks made real.
    static std::string ToDisplayText(std::string_view tipText);

private:
    std::shared_ptr<const Tips> _tips;
    std::function<int()> _playerLevel;
};

} // namespace zuviva
