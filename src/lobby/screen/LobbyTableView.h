#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comms/models/lobby/TableModel.h"
#include "engine/anim/clips/Clip.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "lobby/screen/LobbyVisualSettings.h"

namespace engine {
class ClipPlayer;
class Node;
namespace ui {
class CanvasGroup;
class Text;
} // namespace ui
} // namespace engine

namespace engine::ui {
class Image;
}

namespace zuviva {

class GameTypeRibbonView;

/// The frame around a joker table's card with its row of lights, drawn in its variant's art. The frame's clip
/// blinks the lit and the unlit lights in turn.
class LobbyTableJokerFrameView final : public engine::Component {
public:
    struct FrameData {
        std::string Frame;
        std::string LightOn;
        std::string LightOff;
        bool operator==(const FrameData&) const = default;
    };

    static void Describe(engine::ComponentDescription<LobbyTableJokerFrameView>& description);

    void Initialize(ZuvivaGameVariant gameVariant);
    /// The art of each variant, read from "Block=frame, lightOn, lightOff; Draw=...; AllFives=..."; a variant
    /// without an entry is left out, and a missing light sprite leaves those lights as they are.
    static std::map<ZuvivaGameVariant, FrameData> ParseFrames(std::string_view text);

private:
    engine::Ref<engine::ui::Image> _frameImage;
    /// The lights are the images under these two nodes.
    engine::Ref<engine::Node> _lightsOn;
    engine::Ref<engine::Node> _lightsOff;
    std::string _framesData;
};

/// How a table card takes a new table: at once, or turning over through its flip clip.
enum class LobbyTableAnimationType { None = 0, Filtering = 1, RoomChange = 2 };

/// One table card of the lobby: target points, bet, lock and the level that opens it, stars multiplier and the play
/// button. The lobby's rooms view and any screen that lists tables give it a table and listen to `TableClicked`.
class LobbyTableView final : public engine::Component {
public:
    static constexpr int NO_STARS = -1;
    static constexpr std::string_view STARS_MULTIPLIER_X = "x";
    /// The card's place across its top where a feature draws its mark, such as a strip along it with a medal over
    /// it; hidden until a mark shows it.
    static constexpr std::string_view TOP_MARK = "TopMark";
    /// The card's place for the features' own marks: it spans the card, above its buttons and below its top mark, and
    /// holds each mark a feature makes there from its own template (`FeatureMark`).
    static constexpr std::string_view FEATURE_MARKS = "FeatureMarks";
    /// The felt's places for the features' marks: one under the variant's ribbon, which spans the felt, and one over
    /// it, for a badge beside the ribbon.
    static constexpr std::string_view FELT_MARKS = "Felt/Marks";
    static constexpr std::string_view FELT_BADGES = "Felt/Badges";

    static void Describe(engine::ComponentDescription<LobbyTableView>& description);
    /// Sprites per variant, read from "Block=a, b; Draw=...; AllFives=..."; a variant without an entry is left out.
    static std::map<ZuvivaGameVariant, std::vector<std::string>> ParseVariantSprites(std::string_view text);

    /// Waits `delayMs`, then shows the table, turning the card over unless `None`.
    engine::Task<> UpdateView(TablePtr tableData, LobbyTableAnimationType animationType, int delayMs);
    /// Redraws from the table; the flip clip calls it while the card is edge-on.
    void UpdateVisuals();
    void OnPlayButtonClick();
    /// Shows the table locked, as it was before the level-up that opened it.
    void PrepareTableForUnlockSequence();
    /// Plays the unlock clip over the locked look that `PrepareTableForUnlockSequence` left, then takes
    /// `newTableData`, when given, off the waiting list and shows it playable.
    engine::Task<> PlayTableUnlockedSequence(TablePtr newTableData);

    const TablePtr& TableData() const { return _tableData; }
    /// Raised with the table when its play button is pressed.
    engine::Event<TablePtr> TableClicked;
    engine::Event<> OnUpdateTables;

    /// A mark that a feature draws on table cards, such as a boost on the tables it favours: called with the card,
    /// which has a table, on each of its redraws.
    using TableMark = std::function<void(LobbyTableView& card)>;
    /// Sets the mark of that name in place of the one set before under it. Marks are drawn in the order in which
    /// their names were first set, so that a mark may stand aside for one drawn before it.
    static void SetMark(std::string name, TableMark mark);
    /// The card's node at that path below its root, where a mark draws; none where the card's template has none.
    engine::Ref<engine::Node> Place(std::string_view path) const;
    /// The feature's mark of that name. A card whose own template carries a feature's mark, as the cards the servers
    /// send for a feature's popup do (content binds it as `missionIcon`, hidden until the feature shows it), gives
    /// that one when its node bears the name. Otherwise the mark is found in one of the card's places for them,
    /// `FEATURE_MARKS` unless another is named; when the place has none yet and a template is given, it is made from
    /// it there, named `name`, and placed after the marks made before it. None where the card has no such place, or
    /// the template does not load.
    engine::Ref<engine::Node> FeatureMark(std::string_view name, std::string_view templateId = {},
                                          std::string_view place = FEATURE_MARKS) const;
    /// Names the table's variant on the card's ribbon in place of its picture until the next redraw, for a mark that
    /// fills the felt, such as the packs a table awards. A card without a ribbon keeps its picture.
    void ShowVariantOnRibbon();

    /// Whether a table waits for its unlock celebration and so keeps its locked look until then.
    static inline std::function<bool(const TableModel&)> isNewlyUnlocked;
    /// Takes a table off the list of tables that wait for their unlock celebration, once it has had it.
    static inline std::function<void(int tableId)> removeNewlyUnlocked;

private:
    void ShowLock(bool locked, int level);
    /// A joker table wears one frame, made afresh on each redraw; other tables wear none.
    void UpdateJokerFrame();
    void UpdateVariantImage();

    engine::Ref<engine::ui::Text> _targetPointsText;
    /// The target's ribbon, faded with the rest of a locked card.
    engine::Ref<engine::Node> _targetRibbon;
    engine::Ref<engine::ui::Text> _betAmountText;
    engine::Ref<engine::Node> _lockedIndicator;
    engine::Ref<engine::Node> _playButton;
    engine::Ref<engine::Node> _disabledButton;
    engine::Ref<engine::ui::Text> _requiredLevelText;
    engine::Ref<engine::Node> _lockedTableText;
    engine::Ref<engine::Node> _insufficientLevelText;
    engine::Ref<engine::Node> _multiplierStar;
    engine::Ref<engine::ui::Text> _multiplierStarText;
    engine::ClipKey _flipAnimation;
    engine::ClipKey _unlockAnimation;
    engine::Ref<engine::Node> _frameParent;
    std::string _frameView;
    /// The felt's picture of the table's variant, from the lobby's art settings.
    engine::Ref<engine::ui::Image> _gameVariantImg;
    /// The feature's mark that the card's own template carries, if any.
    engine::Ref<engine::ui::Image> _ownMark;
    engine::Ref<GameTypeRibbonView> _gameTypeRibbonView;
    std::string _visualSettingsName = LobbyVisualSettings::kTemplate;
    std::shared_ptr<const LobbyVisualSettings> _visualSettings;
    TablePtr _tableData;
    /// Whether the last redraw showed the table locked.
    bool _locked = false;
    /// The card redraws when the server changes its table's lock.
    engine::SubscriptionId _lockModeSubscription = 0;
};

} // namespace zuviva
