#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/albums/models/CollectiblesModel.h"
#include "ui/assets/images/DynamicImage.h"

namespace engine {
struct Sprite;
class AudioClip;
} // namespace engine

namespace zuviva {

class FeatureSkin;

/// One album's art from its bundle, sorted by picture name: cards, set titles and icons, the completed-album
/// pictures, what a reactivation shows, and the set sounds. Pictures keep their own names.
struct AlbumSkin {
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    using Named = std::pair<std::string, SpritePtr>;

    std::vector<Named> cards;
    std::vector<Named> SetHeadersTitles;
    std::vector<Named> reactivationTitles;
    std::vector<Named> setIcons;
    std::vector<Named> reactivationCompleted;
    Named albumCompleted;
    std::vector<Named> general;
    std::vector<std::pair<std::string, std::shared_ptr<const engine::AudioClip>>> setSounds;

    /// None when the bundle holds no pictures.
    static std::shared_ptr<AlbumSkin> Parse(const FeatureSkin& bundle);
    /// The picture of that name in any list, or none.
    SpritePtr Find(std::string_view name) const;
    /// The first picture of the list whose lower-cased name holds the difficulty's word ("easy", "medium",
    /// "hard"); none for no difficulty or no match.
    static SpritePtr ByDifficulty(const std::vector<Named>& list, CollectiblesAlbumModel::Difficulty difficulty);
    /// The pictures of a list as the skin that re-draws a view by sprite name.
    static Skin ToSkin(const std::vector<Named>& sprites);
    /// The sound of the set of 0-based art index `setIndex`: "open_set_" and the index from 1, in any letter case;
    /// none past the sounds the bundle holds.
    std::shared_ptr<const engine::AudioClip> SetClip(int setIndex) const;
};

} // namespace zuviva
