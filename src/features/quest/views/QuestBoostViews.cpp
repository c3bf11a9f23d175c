/*
 * Draws the quest's boost in the lobby and on tables: a circle with wings, stars and the quest's
 * icon, and a coloured strip with sparks. The look of each level comes from a settings template
 * whose child components hold one level each. The indicator loads the settings on first use, and
 * the table view borrows them for its strip, so circle and strip read the same data. The icon
 * comes separately, through a loader that answers by callback and is also used outside these
 * views.
 */
#include "features/quest/views/QuestBoostViews.h"

#include "assets/InstallAssets.h"
#include "assets/web/LoaderTools.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/log/AppLog.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/anim/particles/ParticleEmitter.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "ui/assets/SettingsTemplate.h"
#include "ui/widgets/SimpleNotificationView.h"
#include "ui/widgets/SmallTexts.h"

#include <fmt/format.h>

namespace zuviva {

// Without a current quest the error is logged and neither callback runs, so the caller's view
// stays as it was. An empty or refused path calls `missing` before this function returns; callers
// must be ready for that.
void LoadQuestBoostIcon(std::function<void(engine::Sprite)> shown, std::function<void()> missing) {
    const auto controller = DiceQuestController::ForViews();
    const auto quest = controller ? controller->GetCurrentQuest() : nullptr;
    if (!quest) {
        AppLog::HandleError("Trying to get image but current Quest is null");
        return;
    }
    // The path is checked before it is joined to the content address. An empty path just means
    // that the quest has no icon, so only a refused one is reported.
    if (quest->boostIconPath.empty() || !BgIMSViewExtensions::IsSafeAssetPath(quest->boostIconPath)) {
        if (!quest->boostIconPath.empty())
            AppLog::ReportError("Refused the quest boost icon path " + quest->boostIconPath);
        missing();
        return;
    }
    // A screen shown alone has no content server: its loader takes the path as it is.
    const std::string remote = Bg::HasInitParams() ? RemoteContentBase() : std::string();
    controller->LoadDynamicAssets(remote + quest->boostIconPath, std::move(shown), std::move(missing));
}

namespace {

/// Sparks of one burst cycle of a strip.
constexpr int SPARKS_PER_CYCLE = 6;

} // namespace

// Wings are optional, since a level may have none; the circles and the strip's colour have to be
// given.
void QuestBoostLevelData::Describe(engine::ComponentDescription<QuestBoostLevelData>& description) {
    using D = QuestBoostLevelData;
    description.Required("level", &D::BoostLevel)
        .Required("outerCircle", &D::_outerCircle)
        .Required("innerCircle", &D::_innerCircle)
        .Field("wings", &D::_wings)
        .Required("stripColor", &D::_stripColor)
        .Field("particlesDuration", &D::_particlesDuration)
        .Field("particlesStartLifetime", &D::_particlesStartLifetime)
        .Field("particlesBurstNumOfCycles", &D::_particlesBurstNumOfCycles);
}

std::shared_ptr<const QuestLobbyBoostSettings> QuestLobbyBoostSettings::Load(std::string_view name) {
    return LoadSettingsTemplate<QuestLobbyBoostSettings>(name, "quest boost settings", "QuestLobbyBoostSettings");
}

// The first match wins if two entries carry the same level. The pointer refers to a component of
// this template and is good only while the settings live, so the two getters below hand out values
// instead.
const QuestBoostLevelData* QuestLobbyBoostSettings::Find(int level) const {
    for (const auto& data : GetNode()->GetComponentsInChildren<QuestBoostLevelData>(true))
        if (data->BoostLevel == level)
            return &*data;
    return nullptr;
}

std::optional<BoostCircleViewData> QuestLobbyBoostSettings::GetCircleDataByLevel(int level) const {
    const auto* data = Find(level);
    return data ? std::optional(data->CircleData()) : std::nullopt;
}

std::optional<BoostStripViewData> QuestLobbyBoostSettings::GetStripDataByLevel(int level) const {
    const auto* data = Find(level);
    return data ? std::optional(data->StripData()) : std::nullopt;
}

void QuestLobbyBoostIndicator::Describe(engine::ComponentDescription<QuestLobbyBoostIndicator>& description) {
    using V = QuestLobbyBoostIndicator;
    description.Field("_settings", &V::_settingsName)
        .Field("_questPointsRecieved", &V::_questPointsRecieved)
        .Field("_notification", &V::_notification)
        .Required("_circleImage", &V::_circleImage)
        .Required("_circleFillImage", &V::_circleFillImage)
        .Required("_wings", &V::_wings)
        .Required("_questImage", &V::_questImage)
        .Field("_starsObjects", &V::_starsRoot);
}

std::shared_ptr<const QuestLobbyBoostSettings> QuestLobbyBoostIndicator::BoostSettings() const {
    // Loaded once and kept. If loading gives nothing, the next call tries again.
    if (!_settings)
        _settings = QuestLobbyBoostSettings::Load(_settingsName);
    return _settings;
}

// An unknown level hides the whole node, and drawing a known level later does not show it again:
// the caller has to activate the node first, as `TableQuestObjectsView::Initialize` does.
void QuestLobbyBoostIndicator::Initialize(int boostLevel) {
    const auto settings = BoostSettings();
    const auto circle = settings ? settings->GetCircleDataByLevel(boostLevel) : std::nullopt;
    if (!circle) {
        // A level that the settings do not draw shows no circle at all.
        AppLog::ReportError(fmt::format("The quest boost settings have no level {}", boostLevel));
        GetNode()->SetActive(false);
        return;
    }
    _circleFillImage->SetSprite(circle->InnerCircle);
    _circleImage->SetSprite(circle->OuterCircle);
    SetWings(boostLevel, *circle);
    // Levels count from 1 and the star groups from 0, so level 3 shows the child at index 2.
    SetStarsObjects(boostLevel - 1);
    UpdateQuestImage();
}

void QuestLobbyBoostIndicator::SetWings(int level, const BoostCircleViewData& viewData) {
    // Level 1 has no wings even if its settings name a picture. From level 2 on, an empty picture
    // hides them too.
    const bool shown = level != 1 && !viewData.Wings.empty();
    _wings->GetNode()->SetActive(shown);
    if (shown)
        _wings->SetSprite(viewData.Wings);
}

// Exactly one child can be on at a time. An index outside the children, such as -1 or one past the
// last, turns them all off.
void QuestLobbyBoostIndicator::SetStarsObjects(int index) {
    const auto root = _starsRoot.Lock();
    if (!root)
        return;
    const auto stars = root->Children();
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (const auto& star = stars[static_cast<std::size_t>(i)])
            star->SetActive(i == index);
}

// The notification is shown for whatever number is given, zero included; nothing here hides it
// again.
void QuestLobbyBoostIndicator::SetNotification(int number) {
    if (!_notification)
        return;
    _notification->GetNode()->SetActive(true);
    _notification->Initialize(NotificationColor::Red);
    _notification->SetNotificationNumberText(number);
}

void QuestLobbyBoostIndicator::PlayOnQuestPointsReceivedAnimation() {
    if (_questPointsRecieved.empty())
        return;
    if (const auto player = GetNode()->GetComponent<engine::ClipPlayer>())
        player->Play(_questPointsRecieved);
}

// No sprite hides the whole indicator, not just the icon. A sprite turns on only the icon's own
// node, so it does not bring back an indicator that was hidden before.
void QuestLobbyBoostIndicator::SetBoostIcon(std::optional<engine::Sprite> sprite) {
    if (!sprite) {
        GetNode()->SetActive(false);
        return;
    }
    _questImage->GetNode()->SetActive(true);
    _questImage->SetSprite(*sprite);
}

void QuestLobbyBoostIndicator::UpdateQuestImage() {
    // The loader may answer after the indicator is destroyed, so the callbacks hold a reference
    // that they test before use.
    const engine::Ref<QuestLobbyBoostIndicator> self(
        std::static_pointer_cast<QuestLobbyBoostIndicator>(SharedFromThis()));
    // A quest without an icon shows no boost.
    LoadQuestBoostIcon(
        [self](engine::Sprite sprite) {
            if (self)
                self->SetBoostIcon(std::move(sprite));
        },
        [self] {
            if (self)
                self->SetBoostIcon(std::nullopt);
        });
}

void TableQuestObjectsView::Describe(engine::ComponentDescription<TableQuestObjectsView>& description) {
    using V = TableQuestObjectsView;
    description.Required("_boostCircle", &V::_boostCircle)
        .Required("_boostStrip", &V::_boostStrip)
        .Field("_boosterStripParticles", &V::_particlesRoot);
}

void TableQuestObjectsView::Initialize(int questBoostLevel) {
    // The circle is activated before it is initialized, because `Initialize` may hide it for a
    // level without settings. In the other order that empty circle would be shown.
    _boostCircle->GetNode()->SetActive(true);
    _boostCircle->Initialize(questBoostLevel);
    InitializeBoostStrip(questBoostLevel);
}

void TableQuestObjectsView::InitializeBoostStrip(int boostLevel) {
    const auto settings = _boostCircle->BoostSettings();
    const auto strip = settings ? settings->GetStripDataByLevel(boostLevel) : std::nullopt;
    // A level without settings leaves the strip's colour and sparks as they were.
    if (!strip)
        return;
    _boostStrip->SetColor(strip->StripColor);
    InitializeParticleSystems(*strip);
}

void TableQuestObjectsView::InitializeParticleSystems(const BoostStripViewData& stripData) {
    const auto root = _particlesRoot.Lock();
    if (!root)
        return;
    for (const auto& found : root->GetComponentsInChildren<engine::ParticleEmitter>(true)) {
        const auto emitter = found.Lock();
        if (!emitter)
            continue;
        // Each emitter is stopped before its values change and started afterwards, so its next run
        // uses one set of values throughout.
        emitter->Stop(true);
        InitializeParticleSystem(stripData, *emitter);
        emitter->Play();
    }
}

void TableQuestObjectsView::InitializeParticleSystem(const BoostStripViewData& stripData,
                                                     engine::ParticleEmitter& particleSystem) {
    particleSystem.SetDuration(stripData.ParticlesDuration);
    // Both ends of the range are equal, so all sparks of a level live equally long.
    particleSystem.SetLifetime({stripData.ParticlesStartLifetime, stripData.ParticlesStartLifetime});
    // The cycles are folded into one burst count: 3 cycles give 6 * 3 = 18 sparks, and 0 cycles
    // give none.
    particleSystem.SetBurst(SPARKS_PER_CYCLE * stripData.ParticlesBurstNumOfCycles);
}

} // namespace zuviva
