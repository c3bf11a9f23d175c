#pragma once

#include "economy/goods/GoodsItem.h"

#include <cstdint>
#include <string>

namespace zuviva {

/// A card pack: an album's unopened pack, the result of opening or spending one, or a pack granted as goods.
struct CollectiblesPackModel : IGoodsItem {
    int AlbumId = 0;
    int PackId = 0;
    /// For a regular pack the highest rarity it can hold; for a joker the highest rarity of card it may take.
    int MaxRarity = 0;
    int NumCardInPack = 0;
    int NumberOfBonusCards = 0;
    int RarityManiaBonus = 0;
    int MaxRarityNumCards = 0;
    bool IsJoker = false;
    bool isAceBoost = false;
    /// A joker's expiry in Unix seconds; 0 never expires.
    std::int64_t endDate = 0;

    virtual int Quantity() const { return _quantity; }
    virtual void SetQuantity(int quantity) { _quantity = quantity; }

    bool isCardBoom() const { return NumberOfBonusCards > 0; }
    bool isBonusRarity() const { return RarityManiaBonus > 0; }
    /// Jokers sort just above regular packs of the same rarity.
    float cardRank() const { return static_cast<float>(MaxRarity) + (IsJoker ? 0.5f : 0.0f); }
    /// The key of the pack's picture: a joker of rarity 3 is "13".
    std::string spriteId() const { return std::to_string(MaxRarity + (IsJoker ? 10 : 0)); }

    /// Packs of one kind: ids, quantity, end date and the ace boost are not compared.
    bool Equals(const CollectiblesPackModel& other) const {
        return NumCardInPack == other.NumCardInPack && MaxRarity == other.MaxRarity &&
               NumberOfBonusCards == other.NumberOfBonusCards && RarityManiaBonus == other.RarityManiaBonus &&
               IsJoker == other.IsJoker;
    }
    std::string ToString() const;

private:
    int _quantity = 0;
};

/// A pack granted as goods. Its lower-case counters are its own: the albums read the base's fields.
struct PackModel : CollectiblesPackModel {
    int bonuscards = 0;
    int numCardInPack = 0;
    int numberOfBonusCards = 0;
    int rarityManiaBonus = 0;
    int packId = 0;

    int Quantity() const override { return _ownQuantity; }
    void SetQuantity(int quantity) override { _ownQuantity = quantity; }

private:
    int _ownQuantity = 0;
};

} // namespace zuviva
