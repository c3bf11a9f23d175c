#pragma once

#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
class ParticleEmitter;
struct Sprite;
} // namespace engine

namespace engine::ui {
class Image;
} // namespace engine::ui

namespace zuviva {

class CounterIndicationView;

/// Loads the running quest's boost icon from the content server, for the quest's views in the lobby and the match:
/// `shown` gets the picture; `missing` runs when the quest has no icon, its path would leave the asset root (which is
/// reported) or the load fails. With no running quest it reports the error and calls neither.
void LoadQuestBoostIcon(std::function<void(engine::Sprite)> shown, std::function<void()> missing);

/// The circle of one boost level: its two rings and its wings.
struct BoostCircleViewData {
    std::string OuterCircle;
    std::string InnerCircle;
    std::string Wings;
};

/// The strip of a boosted table: its colour and its sparks.
struct BoostStripViewData {
    glm::vec4 StripColor{1, 1, 1, 1};
    float ParticlesDuration = 1;
    float ParticlesStartLifetime = 0.8f;
    int ParticlesBurstNumOfCycles = 1;
};

/// The look of one boost level, one child of the settings each.
class QuestBoostLevelData final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<QuestBoostLevelData>& description);

    int BoostLevel = 0;
    BoostCircleViewData CircleData() const { return {_outerCircle, _innerCircle, _wings}; }
    BoostStripViewData StripData() const {
        return {_stripColor, _particlesDuration, _particlesStartLifetime, _particlesBurstNumOfCycles};
    }

private:
    std::string _outerCircle;
    std::string _innerCircle;
    std::string _wings;
    glm::vec4 _stripColor{1, 1, 1, 1};
    float _particlesDuration = 1;
    float _particlesStartLifetime = 0.8f;
    int _particlesBurstNumOfCycles = 1;
};

/// The boost levels' looks, read once from their template and shared by the views that show them.
class QuestLobbyBoostSettings final : public engine::Component {
public:
    static constexpr std::string_view DEFAULT_SETTINGS = "features/quest/boost_settings";

    static void Describe(engine::ComponentDescription<QuestLobbyBoostSettings>&) {}
    /// None when the template is missing or holds no settings, after reporting it.
    static std::shared_ptr<const QuestLobbyBoostSettings> Load(std::string_view name);

    /// None for a level without an entry.
    std::optional<BoostCircleViewData> GetCircleDataByLevel(int level) const;
    std::optional<BoostStripViewData> GetStripDataByLevel(int level) const;

private:
    const QuestBoostLevelData* Find(int level) const;
};

/// The circle of a quest boost: the level's rings and wings, one star object per level, the quest's boost icon and
/// a red counter. It stands on boosted lobby tables, in the match and under the results.
class QuestLobbyBoostIndicator final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<QuestLobbyBoostIndicator>& description);

    void Initialize(int boostLevel);
    void SetNotification(int number);
    void PlayOnQuestPointsReceivedAnimation();
    /// No sprite hides the whole indicator.
    void SetBoostIcon(std::optional<engine::Sprite> sprite);
    std::shared_ptr<const QuestLobbyBoostSettings> BoostSettings() const;

private:
    void SetWings(int level, const BoostCircleViewData& viewData);
    void SetStarsObjects(int index);
    void UpdateQuestImage();

    std::string _settingsName{QuestLobbyBoostSettings::DEFAULT_SETTINGS};
    mutable std::shared_ptr<const QuestLobbyBoostSettings> _settings;
    std::string _questPointsRecieved;
    engine::Ref<CounterIndicationView> _notification;
    engine::Ref<engine::ui::Image> _circleImage;
    engine::Ref<engine::ui::Image> _circleFillImage;
    engine::Ref<engine::ui::Image> _wings;
    engine::Ref<engine::ui::Image> _questImage;
    /// One star object per boost level, in level order, as children of one node.
    engine::Ref<engine::Node> _starsRoot;
};

/// The quest's marks on a lobby table: the boost circle and a strip in the level's colour with its sparks.
class TableQuestObjectsView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TableQuestObjectsView>& description);

    void Initialize(int questBoostLevel);
    void InitializeBoostStrip(int boostLevel);
    void InitializeParticleSystems(const BoostStripViewData& stripData);
    static void InitializeParticleSystem(const BoostStripViewData& stripData, engine::ParticleEmitter& particleSystem);

private:
    engine::Ref<QuestLobbyBoostIndicator> _boostCircle;
    engine::Ref<engine::ui::Image> _boostStrip;
    /// The strip's sparks: every emitter below this node.
    engine::Ref<engine::Node> _particlesRoot;
};

} // namespace zuviva
