#pragma once

#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "features/minigames/models/MiniGameModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
namespace ui {
class Text;
}
} // namespace engine

namespace zuviva {

/// A view of a mini-game that takes the model when the popup opens and lets go of it when the popup closes.
class IMiniGameModelReceiver {
public:
    virtual ~IMiniGameModelReceiver() = default;
    virtual void SetModel(std::shared_ptr<MiniGameModel> model) = 0;
    virtual void OnClose() = 0;
};

/// The common ground of the mini-game's views: the model, and subscriptions to its events that end with the view
/// or with `StopListening`, since the model outlives every popup.
class MiniGameReceiver : public engine::Component, public IMiniGameModelReceiver {
public:
    void OnClose() override { StopListening(); }

protected:
    template <typename... Arguments, typename Handler>
    void Listen(engine::Event<Arguments...>& event, Handler handler) {
        const auto id = event.Subscribe(*this, std::move(handler));
        _unsubscribe.push_back([weak = std::weak_ptr<MiniGameModel>(_model), &event, id] {
            // The model is the process's, so its events outlive the view; the check keeps a test's model honest.
            if (weak.lock())
                event.Unsubscribe(id);
        });
    }
    void StopListening();
    bool HasModel() const { return _model != nullptr; }
    /// Whether the node is shown in the hierarchy, which animator states need.
    bool IsShown() const;

    std::shared_ptr<MiniGameModel> _model;

private:
    std::vector<std::function<void()>> _unsubscribe;
};

/// The root of a mini-game's view: it hands the model to every receiver below it, in tree order (a parent before
/// its children, so that a row group runs before its rows), and tells them to let go when the popup closes.
class MiniGameView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<MiniGameView>& description);

    void SetModel(std::shared_ptr<MiniGameModel> model);
    /// Ends when the popup closes.
    engine::Task<> WaitForPopupClose();

protected:
    void OnEnabled() override { _wasEnabled = true; }
    void OnDisabled() override;
    /// A popup that goes without having shown, or without a last disable, has closed too.
    void OnDestroyed() override;

private:
    void Closed();
    std::vector<std::shared_ptr<IMiniGameModelReceiver>> Receivers() const;

    std::optional<engine::TaskCompletionSource<>> _closeMiniGameTask;
    bool _wasEnabled = false;
    bool _closed = false;
};

namespace MiniGameViews {

void Show(const engine::Ref<engine::Node>& node, bool shown);
void Show(const engine::Component* component, bool shown);
/// Plays a sound of the content through the game adapter; a missing one is logged and stays silent.
void PlayClip(const std::string& path, bool loop = false);
void StopClip(const std::string& path);
/// Plays an animator state from its start, only while its node is shown.
void PlayState(const engine::Ref<engine::Animator>& animator, std::string_view state);
/// "{0:#,##0}".
std::string FormatBalance(std::int64_t value);

} // namespace MiniGameViews

} // namespace zuviva
