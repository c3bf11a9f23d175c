#pragma once

#include "engine/async/Event.h"
#include "engine/scene/Component.h"
#include "features/albums/models/CollectiblesModel.h"
#include "qa/CheatOptions.h"

#include <functional>
#include <map>
#include <memory>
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

/// The albums' rows of the collectibles group, on the current album: fill, nearly fill or clear it or one of its
/// sets, and hand out packs, jokers and stars. The sets are picked by their position in the album, which each
/// album-data reply of the current album maps to the sets' ids again.
class CollectiblesAlbumCheats final : public CheatPart {
public:
    static constexpr std::string_view NO_SET = "No set with this number";

    /// The album the cheats act on; the current album of the running app by default.
    static inline std::function<AlbumPtr()> currentAlbumSource;

    void AddRows(CheatGroup& group, CheatPlace place) override;

    int SetId() const { return setId; }
    /// Picks the set at that position of the current album and names it in "Read Only-Set Name".
    void SetSetId(int position);
    const std::string& SetName() const { return setName; }
    const std::map<int, int>& SetsIndexToId() const { return _setsIndexToId; }

    /// Maps the current album's sets again after an album-data reply of that album; without a current album the
    /// maps are empty, and a reply of another album leaves them as they are.
    void GetAlbumsData(const AlbumPtr& updated);

    /// Raised whenever `SetId` is set.
    engine::Event<> OnSetNameChange;

private:
    static AlbumPtr CurrentAlbum();
    /// Sends the cheat that `make` builds for the current album, after logging `log`; without an album it logs why
    /// and sends nothing.
    void SendForAlbum(std::string log, const std::function<MMessage(int albumId)>& make);
    /// The same for the set that `SetId` picks; without such a set it logs why and sends nothing.
    void SendForSet(std::string log, const std::function<MMessage(int albumId, int setId)>& make);

    /// The group whose "SetName" row shows the set's name.
    CheatGroup* _group = nullptr;
    int setId = 0;
    int packsAmount = 1;
    int cardsAmount = 5;
    int packsMaxRarity = 1;
    int starsAmount = 100;
    std::string setName = "None";
    int StarsTier = 0;
    std::map<int, int> _setsIndexToId;
    std::map<int, std::string> _setIdToName;
    int setCounter = 0;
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

} // namespace zuviva
