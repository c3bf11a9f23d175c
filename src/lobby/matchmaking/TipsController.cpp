/*
 * Reads the search tips from XML and picks those that suit a variant and a player level. Parse
 * builds the list that a controller is constructed with, and GetSearchOpponentTipsForVariant
 * filters it on each call. The texts it returns still hold their written line breaks, which
 * ToDisplayText converts as a separate step.
 */
#include "lobby/matchmaking/TipsController.h"

#include "core/log/AppLog.h"
#include "zuviva/match/model/rules/GameVariantNames.h"
#include "zuviva/match/model/rules/Helper.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

#include <fmt/format.h>

namespace zuviva {

bool TipModel::HasSupportForVariant(ZuvivaGameVariant variant) const {
    // A general tip fits whatever variants it lists; one that is neither general nor lists a
    // variant fits none.
    return IsGeneralTip || std::ranges::find(SupportedVariants, variant) != SupportedVariants.end();
}

bool TipsController::ValidateTipList(TipType type) const {
    // Only SearchOpponent has a list, so another type is reported and refused. A missing or empty
    // list gives false without a report.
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
    // Without a level source the level is 0, which leaves out each tip whose minimum is 1 or more.
    const int level = _playerLevel ? _playerLevel() : 0;
    std::vector<std::string> texts;
    for (const auto& tip : _tips->SearchOpponentTips)
        if (tip.HasSupportForVariant(variant) && tip.IsEligibleForCurrentPlayerLevel(level))
            texts.push_back(tip.TipText);
    if (texts.empty()) {
        AppLog::ReportError(fmt::format("No tips for variant: {}", Helper::GetFormattedGameVariantName(variant)));
        return std::nullopt;
    }
    return texts;
}

// Strict on purpose of the whole list: one tip without text or with an unknown variant throws, and
// no tips are returned.
Tips TipsController::Parse(std::string_view xml) {
    pugi::xml_document document;
    if (const auto result = document.load_buffer(xml.data(), xml.size()); !result)
        throw std::runtime_error(fmt::format("The tips are not XML: {}", result.description()));
    const auto root = document.child("Tips");
    if (!root)
        throw std::runtime_error("The tips have no <Tips> root");
    Tips tips;
    for (const auto& node : root.children("Tip")) {
        TipModel tip{.TipText = node.attribute("text").as_string(),
                     .IsGeneralTip = node.attribute("general").as_bool(false),
                     .MinLevelForTip = node.attribute("minLevel").as_int(0)};
        if (tip.TipText.empty())
            throw std::runtime_error("A tip has no text");
        // Variant names are split at white space, so one attribute can list several; an absent
        // attribute reads as empty and adds none.
        std::istringstream variants(node.attribute("variants").as_string());
        for (std::string name; variants >> name;) {
            if (const auto variant = ParseGameVariantName(name))
                tip.SupportedVariants.push_back(*variant);
            else
                throw std::runtime_error(fmt::format("The tip \"{}\" names an unknown variant {}", tip.TipText, name));
        }
        tips.SearchOpponentTips.push_back(std::move(tip));
    }
    return tips;
}

std::string TipsController::ToDisplayText(std::string_view tipText) {
    std::string text;
    for (std::size_t i = 0; i < tipText.size(); ++i) {
        // The size check keeps the look-ahead inside the text, so a backslash at the very end is
        // copied as it is. On a match the extra step skips the n, and the two characters become
        // one line break.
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
