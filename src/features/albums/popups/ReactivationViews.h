#pragma once

#include "engine/async/Task.h"
#include "features/albums/models/CollectiblesModel.h"
#include "ui/popups/base/BgPopupBase.h"
#include "ui/views/BgViewBehaviour.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class AlbumReactivationPopup;
class Timer;

/// One older album the player may bring back: its sets to collect, its prizes and a button by its difficulty.
class ReactivationOptionView final : public BgViewBehaviour {
public:
    static void Describe(engine::ComponentDescription<ReactivationOptionView>& description);

    using BgViewBehaviour::Init;
    void Init(int optionIndex, AlbumPtr albumModel, engine::Ref<AlbumReactivationPopup> parentPopup);
    void OnOptionClick();
    void DisableButton();
    void EnableButton();
    const AlbumPtr& albumModel() const { return _albumModel; }
    /// The caption of an option's button by its album's difficulty; none keeps the template's.
    static std::optional<std::string> CaptionFor(CollectiblesAlbumModel::Difficulty difficulty);

private:
    engine::Ref<engine::ui::Text> _txtCollect;
    engine::Ref<engine::ui::Text> _txtWin;
    engine::Ref<engine::ui::Text> _txtAmount;
    engine::Ref<engine::ui::Button> _btn;
    engine::Ref<engine::ui::Text> _btnLabel;

    int _optionIndex = 0;
    AlbumPtr _albumModel;
    engine::Ref<AlbumReactivationPopup> _parentPopup;
};

/// The offer of a complete, awarded album: up to three older albums, easy, medium and hard, one of which the player
/// may bring back before the countdown ends.
class AlbumReactivationPopup final : public BgPopupBase {
public:
    static void Describe(engine::ComponentDescription<AlbumReactivationPopup>& description);

    /// Fails with "no skin was found" while no album's art is loaded.
    static engine::Task<engine::Ref<AlbumReactivationPopup>>
    CreateAsync(AlbumPtr albumModel, std::vector<AlbumPtr> albumModels, engine::Ref<engine::Node> parent = {});
    /// The offered album of each option, easy, medium and hard; none where no album of that difficulty is offered.
    static std::vector<AlbumPtr> OptionAlbums(const std::vector<AlbumPtr>& albums);

    /// The album that offers the reactivation and the older albums it offers; set before the popup shows.
    void SetAlbums(AlbumPtr albumModel, std::vector<AlbumPtr> albumModels);
    void OnOptionClick(AlbumPtr albumToReactivate);
    void OnInfoClick();
    void OnInfoCloseClick();
    void ClosePopup();
    /// The server refused the choice: the options take taps again.
    void EnableOptions();
    ReferenceResolution GetReferenceResolution() const override { return ReferenceResolution::FullHD; }
    std::vector<engine::Ref<ReactivationOptionView>> Options() const;

protected:
    void OnAdded() override;
    void OnRemoved() override;

private:
    void SetTimerDisplay();
    void UpdateTimerText();
    void StopTimer();

    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::ui::Text> _bottomTitle;
    engine::Ref<engine::ui::Text> _daysExtraText;
    /// The plate behind the extra days, which goes with them.
    engine::Ref<engine::Node> _daysExtra;
    engine::Ref<engine::ui::Text> _timerText;
    engine::Ref<engine::Node> _options;
    engine::Ref<engine::Node> _infoContainer;
    engine::Ref<engine::ui::Text> _infoText1;
    engine::Ref<engine::ui::Text> _infoText2;
    engine::Ref<engine::ui::Text> _infoText3;

    AlbumPtr _albumModel;
    std::vector<AlbumPtr> _albumModels;
    std::shared_ptr<Timer> _timer;
    std::optional<engine::SubscriptionId> _refusedSubscription;
};

} // namespace zuviva
