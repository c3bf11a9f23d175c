/*
 * Filters the tip list down to the texts that fit a game variant and the player's level, and turns
 * raw tip text into display text. The list is checked before it is read, and nullopt stands for no
 * usable tip, so a returned vector holds at least one text.
 */
#include "lobby/TipsController.h"

#include "core/log/AppLog.h"
#include "zuviva/match/model/Helper.h"

#include <algorithm>

#include <fmt/format.h>

namespace zuviva {

bool TipModel::HasSupportForVariant(ZuvivaGameVariant variant) const {
    return IsGeneralTip || std::ranges::find(SupportedVariants, variant) != SupportedVariants.end();
}

bool TipsController::ValidateTipList(TipType type) const {
    if (type != TipType::SearchOpponent) {
        AppLog::ReportError(fmt::format("No tips for type {}", type == TipType::InGame ? "InGame" : "Unknown"));
        return false;
    }
    return _tips && !_tips->SearchOpponentTips.empty();
}

std::optional<std::vector<std::string>>
TipsController::GetSearchOpponentTipsForVariant(ZuvivaGameVariant variant) const {
    if (!ValidateTipList(TipType::SearchOpponent))
        return std::nullopt;
    // Without a level source the player counts as level 0 for the eligibility check.
    const int level = _playerLevel ? _playerLevel() : 0;
    std::vector<std::string> texts;
    for (const auto& tip : _tips->SearchOpponentTips)
        if (tip.HasSupportForVariant(variant) && tip.IsEligiableForCurrentPlayerLevel(level))
            texts.push_back(tip.TipText);
    if (texts.empty()) {
        AppLog::ReportError(fmt::format("No tips for variant: {}", Helper::GetFormattedGameVariantName(variant)));
        return std::nullopt;
    }
    return texts;
}

std::string TipsController::ToDisplayText(std::string_view tipText) {
    std::string text;
    for (std::size_t i = 0; i < tipText.size(); ++i) {
        // A backslash followed by n becomes one line break and the index skips the n. The bounds
        // test comes first, so a backslash at the very end is copied as it is.
        if (tipText[i] == '\\' && i + 1 < tipText.size() && tipText[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += tipText[i];
        }
    }
    return text;
}

} // namespace zuviva
