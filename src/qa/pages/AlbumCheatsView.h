#pragma once

#include "engine/scene/Component.h"
#include "features/albums/models/CollectiblesModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Button;
class Dropdown;
class InputField;
class Slider;
class Text;
class Toggle;
} // namespace engine::ui

namespace zuviva {

class CollectiblesController;
class MMessage;

/// The albums' cheats of the test server, numbered among its "X2" cheats. Each takes the album's id; a set's cheats
/// take the set's too.
struct AlbumCheats {
    static constexpr int FULL_ALBUM = 0;
    static constexpr int ALMOST_FULL_ALBUM = 1;
    static constexpr int CLEAR_ALBUM = 2;
    static constexpr int FULL_SET = 3;
    static constexpr int ALMOST_FULL_SET = 4;
    static constexpr int CLEAR_SET = 5;
    static constexpr int GIVE_PACKS = 6;
    static constexpr int CLEAR_PACKS = 7;
    static constexpr int GIVE_STARS = 8;
    static constexpr int GIVE_JOKERS = 13;
    static constexpr int RESET_STARS_TIER = 14;
    static constexpr int SET_STARS_TIER = 15;
    static constexpr int FULL_ALBUM_SKIP_COLLECT = 16;

    static MMessage FullAlbum(int albumId);
    static MMessage AlmostFullAlbum(int albumId);
    static MMessage ClearAlbum(int albumId);
    /// Fills the album without the collection's animation on the next login.
    static MMessage FullAlbumSkipCollect(int albumId);
    static MMessage FullSet(int albumId, int setId);
    static MMessage AlmostFullSet(int albumId, int setId);
    static MMessage ClearSet(int albumId, int setId);
    static MMessage GivePacks(int albumId, int packsAmount, int maxRarity, int cardsAmount);
    static MMessage ClearPacks(int albumId);
    static MMessage GiveStars(int albumId, int starsAmount);
    static MMessage GiveJokers(int albumId, int jokersAmount, int maxRarity);
    static MMessage ResetStarsTier(int albumId);
    static MMessage SetStarsTier(int albumId, int starsTier);
};

/// The debug view's album page: any album of the list, one of its sets, and nine cheats on them: fill, nearly fill
/// or clear the album or the set, give or clear packs, give stars. It reads the albums again each time it shows.
class AlbumCheatsView final : public engine::Component {
public:
    enum class CommandType {
        FullAlbum = 0,
        AlmostFullAlbum = 1,
        ClearAlbum = 2,
        FullSet = 3,
        AlmostFullSet = 4,
        ClearSet = 5,
        GivePacks = 6,
        ClearPacks = 7,
        GiveStars = 8,
    };

    static void Describe(engine::ComponentDescription<AlbumCheatsView>& description);

    /// The album logic whose albums the page lists; the running app's by default.
    static inline std::function<std::shared_ptr<CollectiblesController>()> albumsSource;

    /// "Summer re, id:12": the name, " re" for an album with a difficulty, and the id.
    static std::string AlbumOptionText(const CollectiblesAlbumModel& album);
    /// "#2 - Beach": the set's index and name.
    static std::string SetOptionText(const CollectiblesSetModel& set);
    /// The "X2" cheat of a button, for the view's album, set, packs, cards, rarity and stars.
    MMessage CreateCommand(CommandType type) const;
    void OnFullAlbumClick(CommandType type);

    int AlbumId() const { return albumId; }
    int SetId() const { return setId; }
    int StarsAmount() const { return starsAmount; }
    const std::vector<std::string>& AlbumNames() const { return albumNames; }
    const std::vector<std::string>& SetNames() const { return setNames; }

protected:
    void OnEnabled() override;

private:
    void FillAlbums();
    void FillSets();
    void OnAlbumChosen(int option);
    void OnSetChosen(int option);
    void OnStarsTyped(std::string_view text);
    std::vector<AlbumPtr> Albums() const;

    engine::Ref<engine::ui::Dropdown> albumDropdown;
    engine::Ref<engine::ui::Dropdown> setDropdown;
    engine::Ref<engine::ui::Button> btnFullAlbum;
    engine::Ref<engine::ui::Button> btnAlmostFullAlbum;
    engine::Ref<engine::ui::Button> btnClearAlbum;
    engine::Ref<engine::ui::Button> btnFullSet;
    engine::Ref<engine::ui::Button> btnAlmostFullSet;
    engine::Ref<engine::ui::Button> btnClearSet;
    engine::Ref<engine::ui::Button> btnGivePacks;
    engine::Ref<engine::ui::Button> btnClearPacks;
    engine::Ref<engine::ui::Button> btnGiveStars;
    engine::Ref<engine::ui::Slider> sliderPackAmount;
    engine::Ref<engine::ui::Slider> sliderCardsAmount;
    engine::Ref<engine::ui::Slider> sliderPackRarity;
    engine::Ref<engine::ui::Toggle> toggleFtue;
    engine::Ref<engine::ui::Text> packsAmountLabel;
    engine::Ref<engine::ui::Text> cardsAmountLabel;
    engine::Ref<engine::ui::Text> rarityLabel;
    engine::Ref<engine::ui::InputField> starsAmountInputField;

    int albumId = 0;
    int setId = 1;
    int packsAmount = 1;
    int cardsAmount = 5;
    int rarity = 1;
    int starsAmount = 100;
    std::vector<int> albumIds;
    std::vector<std::string> albumNames;
    std::vector<int> setIds;
    std::vector<std::string> setNames;
};

/// A whole number in decimal, or none: what a typed field keeps its old value for.
std::optional<int> ParseWholeNumber(std::string_view text);

/// Makes the debug view's album and quest pages known to the loader and adds them to every debug panel.
void RegisterCheatPages();

} // namespace zuviva
