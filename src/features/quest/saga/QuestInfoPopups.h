#pragma once

#include "engine/async/Task.h"
#include "features/quest/models/QuestModel.h"
#include "features/quest/saga/QuestModelReceiver.h"
#include "ui/assets/TemplateRef.h"
#include "ui/popups/base/BgPopupBase.h"
#include "ui/views/BgViewBehaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
} // namespace engine

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {

/// The rules of a quest: a title and rows of text, or for a boosted quest the three columns of its boosts.
class QuestInfoPopup final : public BgPopupBase {
public:
    static void Describe(engine::ComponentDescription<QuestInfoPopup>& description);

    /// The popup with the quest and the lounge art, made inactive for the queue to show; fails when the template or
    /// the bundle's art cannot be had.
    static engine::Task<engine::Ref<QuestInfoPopup>> CreateAsync(std::shared_ptr<QuestModel> model);
    /// The popup's template.
    static inline TemplateRef view = "features/quest/saga/quest_info";
    /// The word of a quest's kind in the rules' text keys.
    static std::string_view TypeWord(const QuestModel& model);

    void SetModel(std::shared_ptr<QuestModel> model) { _model = std::move(model); }
    ReferenceResolution GetReferenceResolution() const override { return ReferenceResolution::FullHD; }

protected:
    void OnAdded() override;

private:
    static engine::Task<> Fill(engine::Ref<QuestInfoPopup> popup, std::shared_ptr<QuestModel> model,
                               std::string bundlePath);
    void ShowRegularTitle();
    void ShowRegularBody();

    // The regular layout.
    engine::Ref<engine::Node> _regularContainer;
    engine::Ref<engine::Node> _singleImageTitleLayout;
    engine::Ref<engine::Node> _doubleImageTitleLayout;
    engine::Ref<engine::Node> _doubleTextTitleLayout;
    engine::Ref<engine::ui::Text> _doubleTextTitle_1;
    engine::Ref<engine::ui::Text> _doubleTextTitle_2;
    /// The body's rows: a text on each child, in order.
    engine::Ref<engine::Node> _contentRow_txt;
    // The boost layout; its texts come with the template.
    engine::Ref<engine::Node> _boostContainer;
    engine::Ref<engine::ui::Image> _boostTitle;
    std::shared_ptr<QuestModel> _model;
};

/// The button that opens the rules of the quest of its popup.
class QuestInfoButton final : public BgViewBehaviour, public IModelReceiver<QuestModel> {
public:
    static void Describe(engine::ComponentDescription<QuestInfoButton>& description);

    void SetModel(std::shared_ptr<QuestModel> model) override { _model = std::move(model); }
    void OnInfoClick();

protected:
    void OnAdded() override;

private:
    engine::Task<> OpenInfo();

    engine::Ref<engine::ui::Button> _infoBtn;
    std::shared_ptr<QuestModel> _model;
};

/// A page about challenges, with its own seven texts.
class ChallengesInfoPopup final : public BgPopupBase {
public:
    static void Describe(engine::ComponentDescription<ChallengesInfoPopup>& description);

    static engine::Ref<ChallengesInfoPopup> Create(engine::Ref<engine::Node> parent);
    /// The popup's template.
    static inline TemplateRef view = "features/quest/saga/challenges_info";

protected:
    void OnAdded() override;

private:
    engine::Ref<engine::ui::Text> _bgTitleTxt1;
    engine::Ref<engine::ui::Text> _bgTitleTxt2;
    engine::Ref<engine::ui::Text> _mainTitleTxt1;
    engine::Ref<engine::ui::Text> _mainTitleTxt2;
    engine::Ref<engine::ui::Text> _infoTxt1;
    engine::Ref<engine::ui::Text> _infoTxt2;
    engine::Ref<engine::ui::Text> _infoTxt3;
};

} // namespace zuviva
