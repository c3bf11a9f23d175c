#pragma once

#include "features/minigames/views/MiniGameView.h"

#include <deque>
#include <glm/vec3.hpp>

namespace zuviva {

class MiniGameAvatar;
class MiniGameFlagView;

/// One numbered marker of the stage track, passed, current or ahead, and safe or regular.
class MiniGameStageView final : public engine::Component {
public:
    static constexpr std::string_view ANIM_STATE_DARKEN = "darken";
    static constexpr std::string_view ANIM_STATE_IDLE = "idle";
    static constexpr std::string_view ANIM_STATE_ENTRY = "entry";

    static void Describe(engine::ComponentDescription<MiniGameStageView>& description);

    void Init(int idx, bool isSafeStage, std::shared_ptr<MiniGameModel> model);
    void OnCurrentStageChanged(int stage);

protected:
    void OnDisabled() override;

private:
    engine::Ref<engine::ui::Text> _number;
    engine::Ref<engine::Node> _safeStageObject;
    engine::Ref<engine::Node> _regularStageObject;
    engine::Ref<engine::Animator> _anim;
    std::shared_ptr<MiniGameModel> _model;
    engine::SubscriptionId _subscription = 0;
    int _idx = 0;
    bool isDark = false;
    bool entered = false;
};

/// The marker of the furthest stage reached; larger on the last stage.
class MiniGameFlagView final : public engine::Component {
public:
    static constexpr std::string_view ANIM_STATE_GROW = "grow";
    static void Describe(engine::ComponentDescription<MiniGameFlagView>& description);

    void SetPosition(glm::vec3 position, bool animate, bool enlarge);

private:
    float _scaleLarge = 1.2f;
    engine::Ref<engine::Animator> _anim;
    glm::vec3 _pos{0};
};

/// A track of stage markers. A template may hold tracks of several lengths; the one that matches the plan shows.
class MiniGameStagesView final : public MiniGameReceiver {
public:
    static void Describe(engine::ComponentDescription<MiniGameStagesView>& description);

    void SetModel(std::shared_ptr<MiniGameModel> model) override;
    void RefreshView();
    void SetAvatarPosition(bool animate, std::function<void()> onComplete);
    void SetFlag(bool animate);
    void OnStateChange();

protected:
    void OnCreated() override;
    /// The markers' places are known only once the track is laid out: the avatar and flag take them again.
    void OnStart() override;

private:
    void Init();
    void StopTrackListeners();
    void MoveAvatar(std::shared_ptr<std::deque<glm::vec3>> positions, std::function<void()> onComplete);
    engine::Ref<MiniGameAvatar> Avatar();
    engine::Ref<MiniGameFlagView> Flag();
    glm::vec3 MarkerPosition(int index) const;

    /// Content names a node whose children are the markers, first stage first.
    engine::Ref<engine::Node> _stagesRoot;
    std::vector<engine::Ref<MiniGameStageView>> _stages;
    int _lastStage = -1;
    bool _isOn = false;
    engine::Ref<MiniGameAvatar> _avatar;
    engine::Ref<MiniGameFlagView> _flag;
    std::vector<std::function<void()>> _trackListeners;
};

/// The player's figure on the track, which walks on after each won stage.
class MiniGameAvatar final : public MiniGameReceiver {
public:
    static void Describe(engine::ComponentDescription<MiniGameAvatar>& description);

    void SetModel(std::shared_ptr<MiniGameModel> model) override;
    void UpdateView(const std::string& state);
    /// Steps the model's stage on, once, or past the skipped stages after a skip prize, pausing after each step.
    engine::Task<> MoveAvatar();
    float movementSpeed() const { return _movementSpeed; }

private:
    void InstantiateAvatar();

    float _movementSpeed = 1;
    std::string _clipMove;
    engine::Ref<engine::Node> avatarObject;
};

} // namespace zuviva
