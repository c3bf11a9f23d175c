/*
 * Draws one table card of the lobby and keeps it in step with its table. `UpdateView` takes a new
 * table and follows its lock changes, then redraws directly, through the flip clip, or in a held
 * locked look when the table is newly unlocked. `UpdateVisuals` is the full redraw: texts and lock
 * first, then picture and joker frame, and last the marks, which all cards share.
 * `PlayTableUnlockedSequence` ends the held look. The joker frame view below picks its sprites
 * from a text list keyed by variant.
 */
#include "lobby/screen/LobbyTableView.h"

#include <fmt/format.h>

#include <algorithm>

#include "common/format/Currency.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "lobby/screen/GameTypeRibbonView.h"
#include "lobby/screen/LobbyTableFilter.h"
#include "ui/ContentLists.h"
#include "zuviva/match/model/rules/GameVariantNames.h"
#include "zuviva/match/model/rules/Helper.h"

namespace zuviva {

namespace {

/// The table marks by name, in the order in which their names were first set.
std::vector<std::pair<std::string, LobbyTableView::TableMark>>& Marks() {
    // One list for all cards, created at the first call, so marks can be set before any card
    // exists.
    static std::vector<std::pair<std::string, LobbyTableView::TableMark>> marks;
    return marks;
}

} // namespace

// `UpdateVisuals` is offered as an action because the flip clip calls it; the flip path of
// `UpdateView` makes no redraw of its own.
void LobbyTableView::Describe(engine::ComponentDescription<LobbyTableView>& description) {
    description.Required("_targetPointsText", &LobbyTableView::_targetPointsText)
        .Required("_betAmountText", &LobbyTableView::_betAmountText)
        .Required("_lockedIndicator", &LobbyTableView::_lockedIndicator)
        .Required("_playButton", &LobbyTableView::_playButton)
        .Required("_disabledButton", &LobbyTableView::_disabledButton)
        .Required("_requiredLevelText", &LobbyTableView::_requiredLevelText)
        .Field("_targetRibbon", &LobbyTableView::_targetRibbon)
        .Field("_lockedTableText", &LobbyTableView::_lockedTableText)
        .Field("_insufficientLevelText", &LobbyTableView::_insufficientLevelText)
        .Required("_multiplierStar", &LobbyTableView::_multiplierStar)
        .Required("_multiplierStarText", &LobbyTableView::_multiplierStarText)
        .Required("_flipAnimation", &LobbyTableView::_flipAnimation)
        .Field("_unlockAnimation", &LobbyTableView::_unlockAnimation)
        .Field("_gameVariantImg", &LobbyTableView::_gameVariantImg)
        .Field("missionIcon", &LobbyTableView::_ownMark)
        .Field("_gameTypeRibbonView", &LobbyTableView::_gameTypeRibbonView)
        .Field("_visualSettings", &LobbyTableView::_visualSettingsName)
        .Field("frameParent", &LobbyTableView::_frameParent)
        .Field("frameView", &LobbyTableView::_frameView)
        .Action("UpdateVisuals", &LobbyTableView::UpdateVisuals)
        .Action("OnPlayButtonClick", &LobbyTableView::OnPlayButtonClick);
}

// The card keeps its old table and subscription until the delay is over. A null table ends the
// subscription but leaves the last look, since `UpdateVisuals` returns without one.
engine::Task<> LobbyTableView::UpdateView(TablePtr tableData, LobbyTableAnimationType animationType, int delayMs) {
    // The wait is tied to the card's destroy token. A delay below one millisecond does not suspend
    // at all.
    if (delayMs >= 1)
        co_await engine::Delay(std::chrono::milliseconds{delayMs}, DestroyToken());
    // Must happen while `_tableData` is still the old table, or that table's lock changes would go
    // on redrawing a card that shows another.
    if (_tableData)
        _tableData->onLockModeChanged.Unsubscribe(_lockModeSubscription);
    _tableData = std::move(tableData);
    _lockModeSubscription = 0;
    if (_tableData)
        _lockModeSubscription = _tableData->onLockModeChanged.Subscribe(*this, [this] {
            // A card that waits for its unlock celebration keeps its locked look until then.
            if (_tableData && !(isNewlyUnlocked && isNewlyUnlocked(*_tableData)))
                UpdateVisuals();
        });
    // Ids, not identity: every rooms reply replaces the table objects that the unlock list was made from.
    if (_tableData && isNewlyUnlocked && isNewlyUnlocked(*_tableData)) {
        // This path neither raises `OnUpdateTables` nor flips: the card stays in its locked look
        // until `PlayTableUnlockedSequence`.
        PrepareTableForUnlockSequence();
        co_return;
    }
    OnUpdateTables.Raise();
    if (animationType == LobbyTableAnimationType::None) {
        UpdateVisuals();
        co_return;
    }
    // The clip redraws the card at its turning point, while the card is edge-on.
    auto player = GetNode()->GetComponent<engine::ClipPlayer>();
    co_await player->PlayAsync(_flipAnimation);
}

void LobbyTableView::UpdateVisuals() {
    if (!_tableData)
        return;
    const TableModel& table = *_tableData;
    _targetPointsText->SetText(fmt::format("{} pt.", table.targetPoints));
    _betAmountText->SetText(Currency::Format(static_cast<double>(table.bet), "", CurrencyFormat::SHORT));
    // Without a model the level counts as 0, so a table that asks for level 1 or more is drawn as
    // locked.
    const int playerLevel = Bg::instance().HasM() ? Bg::M().player->level() : 0;
    const bool locked = LobbyTableFilter::IsLocked(table, playerLevel);
    ShowLock(locked, table.level);
    std::string missing;
    if (_lockedTableText)
        _lockedTableText->SetActive(table.lockMode() == LockMode::LOCKED);
    else
        missing += "_lockedTableText, ";
    // At most one of the two captions shows. A player of level 3 at a table of level 5 sees this
    // one, unless the table itself is `LOCKED`, in which case the other wins.
    if (_insufficientLevelText)
        _insufficientLevelText->SetActive(table.lockMode() != LockMode::LOCKED && locked);
    else
        missing += "_insufficientLevelText, ";
    // The other texts are required by the template, so only these two can be missing.
    engine::LogInfo("table view null objects: {}", missing);
    const bool stars = table.starsMultiplier != NO_STARS;
    _multiplierStar->SetActive(stars);
    if (stars)
        _multiplierStarText->SetText(fmt::format("{}{}", table.starsMultiplier, STARS_MULTIPLIER_X));
    // Stored for `ShowVariantOnRibbon`, so it has to be set before the marks run, as a mark may
    // call that method.
    _locked = locked;
    // Each redraw starts from the picture without the ribbon. A mark that wants the ribbon has to
    // ask for it again every time.
    if (_gameTypeRibbonView)
        _gameTypeRibbonView->GetNode()->SetActive(false);
    UpdateVariantImage();
    UpdateJokerFrame();
    // Last, so that a mark can override what the redraw has just set, such as swapping the picture
    // for the ribbon.
    for (const auto& [name, mark] : Marks())
        mark(*this);
}

// Setting a known name replaces its mark in place and keeps its turn in the order. Cards already
// drawn take up the change at their next redraw.
void LobbyTableView::SetMark(std::string name, TableMark mark) {
    auto& marks = Marks();
    const auto set = std::ranges::find(marks, name, &std::pair<std::string, TableMark>::first);
    if (set != marks.end())
        set->second = std::move(mark);
    else
        marks.emplace_back(std::move(name), std::move(mark));
}

engine::Ref<engine::Node> LobbyTableView::Place(std::string_view path) const {
    return GetNode()->Find(path);
}

// Looks for the card's own mark, then for a child of the place with that name, and only then makes
// one from the template. The result is empty when the place is missing or nothing can be made.
engine::Ref<engine::Node> LobbyTableView::FeatureMark(std::string_view name, std::string_view templateId,
                                                      std::string_view placePath) const {
    if (_ownMark && _ownMark->GetNode()->Name() == name)
        return _ownMark->GetNode();
    const auto place = GetNode()->Find(placePath);
    if (!place)
        return {};
    if (auto mark = place->Find(name))
        return mark;
    auto* app = engine::Application::Current();
    // An empty template id turns the call into a pure lookup.
    if (templateId.empty() || !app)
        return {};
    auto mark = app->Library().Instantiate(templateId, place);
    if (!mark) {
        engine::LogError("LobbyTableView: the mark template {} was not found", templateId);
        return {};
    }
    // The name is what the lookup above finds at the next call; without it every redraw would add
    // another mark.
    mark->SetName(std::string(name));
    return mark;
}

// Swaps the variant picture for the ribbon. It relies on `_locked` from the latest redraw, and the
// next `UpdateVisuals` undoes the swap.
void LobbyTableView::ShowVariantOnRibbon() {
    if (!_gameTypeRibbonView || !_tableData)
        return;
    _gameTypeRibbonView->GetNode()->SetActive(true);
    _gameTypeRibbonView->Initialize(_tableData->variant, _locked,
                                    GameVariantCodeTool::IsVariantCodeJoker(_tableData->VariantCode));
    if (_gameVariantImg)
        _gameVariantImg->GetNode()->SetActive(false);
}

void LobbyTableView::UpdateVariantImage() {
    if (!_gameVariantImg)
        return;
    // Loaded at first need and then kept; a load that gave nothing is tried again at the next
    // redraw.
    if (!_visualSettings)
        _visualSettings = LobbyVisualSettings::Load(_visualSettingsName);
    const std::string sprite = _visualSettings ? _visualSettings->GetVariantSpriteByType(_tableData->variant) : "";
    // No sprite for the variant leaves the picture as it was, both its image and whether it shows.
    if (sprite.empty())
        return;
    _gameVariantImg->SetSprite(sprite);
    // Brings the picture back after `ShowVariantOnRibbon` has hidden it.
    _gameVariantImg->GetNode()->SetActive(true);
}

namespace {
// Shared by the joker frame and the target ribbon, so both dim alike on a locked card.
constexpr float kLockedFrameAlpha = 0.3f;
} // namespace

// Shows the frame for joker tables only. For others the parent is merely hidden, and a frame made
// earlier stays below it for the next joker table.
void LobbyTableView::UpdateJokerFrame() {
    if (!_frameParent) {
        engine::LogError("game object frameParent is null in LobbyTableView.");
        return;
    }
    const bool joker = GameVariantCodeTool::IsVariantCodeJoker(_tableData->VariantCode);
    _frameParent->SetActive(joker);
    if (!joker)
        return;
    // A locked card's frame sits in the card's shadow: lit, it would read as the player's pick.
    if (auto group = _frameParent->GetComponent<engine::ui::CanvasGroup>()) {
        const int playerLevel = Bg::instance().HasM() ? Bg::M().player->level() : 0;
        group->SetAlpha(LobbyTableFilter::IsLocked(*_tableData, playerLevel) ? kLockedFrameAlpha : 1.0f);
    }
    // The frame that an earlier redraw made is kept and given the table's variant, so that a redraw, which every
    // boost or table update brings, makes nothing new; any other child goes, so a single frame is left.
    engine::Ref<LobbyTableJokerFrameView> kept;
    for (const auto& child : _frameParent->Children()) {
        // A child already on its way out must not be chosen as the frame to keep.
        if (child->IsDestroyRequested())
            continue;
        // Once a frame is kept, later children count as having no view and are destroyed. Of a
        // frame, a plain node and a second frame, only the first remains.
        auto view = kept ? engine::Ref<LobbyTableJokerFrameView>{} : child->GetComponent<LobbyTableJokerFrameView>();
        if (view)
            kept = std::move(view);
        else
            child->Destroy();
    }
    if (kept) {
        kept->Initialize(_tableData->variant);
        return;
    }
    auto* app = engine::Application::Current();
    auto frame = app ? app->Library().Instantiate(_frameView, _frameParent) : engine::Ref<engine::Node>();
    if (!frame) {
        engine::LogError("LobbyTableView: the frame view template {} was not found", _frameView);
        return;
    }
    // A node without the view stays under the parent for now; the next joker redraw removes it in
    // the loop above.
    auto view = frame->GetComponent<LobbyTableJokerFrameView>();
    if (!view) {
        engine::LogError("frame view was instantiated for table but no LobbyTableJokerFrameView could be found.");
        return;
    }
    view->Initialize(_tableData->variant);
}

void LobbyTableJokerFrameView::Describe(engine::ComponentDescription<LobbyTableJokerFrameView>& description) {
    description.Required("frameImage", &LobbyTableJokerFrameView::_frameImage)
        .Field("lightsOn", &LobbyTableJokerFrameView::_lightsOn)
        .Field("lightsOff", &LobbyTableJokerFrameView::_lightsOff)
        .Field("framesData", &LobbyTableJokerFrameView::_framesData);
}

// Sprites are read by position: frame, lights on, lights off. An entry with only `a,b` leaves the
// third empty, which `Initialize` takes as no change for those lights.
std::map<ZuvivaGameVariant, LobbyTableJokerFrameView::FrameData>
LobbyTableJokerFrameView::ParseFrames(std::string_view text) {
    std::map<ZuvivaGameVariant, FrameData> frames;
    for (const auto& [variant, sprites] : LobbyTableView::ParseVariantSprites(text)) {
        const auto sprite = [&](std::size_t index) { return index < sprites.size() ? sprites[index] : std::string(); };
        frames[variant] = {.Frame = sprite(0), .LightOn = sprite(1), .LightOff = sprite(2)};
    }
    return frames;
}

// Reads entries of the form `name=sprite,sprite` parted by semicolons, with spaces around names
// and sprites trimmed. Entries without an equals sign or with an unknown variant are skipped, and
// a repeated variant keeps its last entry.
std::map<ZuvivaGameVariant, std::vector<std::string>> LobbyTableView::ParseVariantSprites(std::string_view text) {
    std::map<ZuvivaGameVariant, std::vector<std::string>> entries;
    for (const std::string& entry : ContentLists::Split(text, ';')) {
        const auto equals = entry.find('=');
        if (equals == std::string::npos)
            continue;
        const auto variant = ParseGameVariantName(ContentLists::Trim(entry.substr(0, equals)));
        if (!variant)
            continue;
        std::vector<std::string> sprites;
        for (const std::string& sprite : ContentLists::Split(entry.substr(equals + 1), ','))
            sprites.push_back(ContentLists::Trim(sprite));
        entries[*variant] = std::move(sprites);
    }
    return entries;
}

// Without data for the variant the frame keeps its earlier sprites, which matters because
// `UpdateJokerFrame` reuses it across tables.
void LobbyTableJokerFrameView::Initialize(ZuvivaGameVariant gameVariant) {
    const auto frames = ParseFrames(_framesData);
    const auto found = frames.find(gameVariant);
    if (found == frames.end()) {
        engine::LogError("Could not find frame data for variant of type: {}",
                         Helper::GetFormattedGameVariantName(gameVariant));
        return;
    }
    const FrameData& data = found->second;
    _frameImage->SetSprite(data.Frame);
    const auto light = [](const engine::Ref<engine::Node>& group, const std::string& sprite) {
        if (!group || sprite.empty())
            return;
        // Applies the sprite to every image below the group, so the number of lights is up to the
        // template.
        for (const auto& image : group->GetComponentsInChildren<engine::ui::Image>(true))
            image->SetSprite(sprite);
    };
    light(_lightsOn, data.LightOn);
    light(_lightsOff, data.LightOff);
}

// Sets only the look and leaves `_locked` alone, so `PrepareTableForUnlockSequence` can show a
// lock that the table no longer has.
void LobbyTableView::ShowLock(bool locked, int level) {
    _lockedIndicator->SetActive(locked);
    _playButton->SetActive(!locked);
    _disabledButton->SetActive(locked);
    _requiredLevelText->SetText(fmt::format("Level {}", level));
    // A locked card lets pointer events through instead of catching them.
    if (auto group = GetNode()->GetComponent<engine::ui::CanvasGroup>())
        group->SetBlocksRaycasts(!locked);
    // The ribbon is drawn above the lock's shade, so it takes the card's shadow itself.
    if (_targetRibbon)
        if (auto ribbon = _targetRibbon->GetComponent<engine::ui::CanvasGroup>())
            ribbon->SetAlpha(locked ? kLockedFrameAlpha : 1.0f);
}

// Passes the table on to the listeners; a card without one stays silent.
void LobbyTableView::OnPlayButtonClick() {
    if (_tableData)
        TableClicked.Raise(_tableData);
}

void LobbyTableView::PrepareTableForUnlockSequence() {
    // The redraw comes first because it sets the lock from the table's real state, which is
    // already open; the lock is then put back on top.
    UpdateVisuals();
    if (!_tableData)
        return;
    ShowLock(true, _tableData->level);
    if (_insufficientLevelText)
        _insufficientLevelText->SetActive(true);
}

// Plays the unlock clip, if one is named, over the held locked look and then shows the table as it
// now is. With no new table the card stays as the clip left it.
engine::Task<> LobbyTableView::PlayTableUnlockedSequence(TablePtr newTableData) {
    if (!_unlockAnimation.name.empty())
        co_await GetNode()->GetComponent<engine::ClipPlayer>()->PlayAsync(_unlockAnimation);
    if (!newTableData)
        co_return;
    // Has to precede `UpdateView`, which would otherwise still find the table newly unlocked and
    // return the card to its locked look.
    if (removeNewlyUnlocked)
        removeNewlyUnlocked(newTableData->id);
    std::ignore = UpdateView(std::move(newTableData), LobbyTableAnimationType::None, 0);
}

} // namespace zuviva
