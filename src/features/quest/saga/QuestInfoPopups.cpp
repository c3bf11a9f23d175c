/*
 * Builds the popup with a quest's rules, the button that opens it, and a separate page about
 * challenges. A click leads to `OpenInfo`, which waits for `CreateAsync` behind a loading overlay
 * and then hands the popup to the popup manager. `Fill` applies the quest's art and sets the
 * model, and `OnAdded` chooses layout, title and rows from that model. Texts go through one lookup
 * that leaves the template's wording in place when a key has no translation.
 */
#include "features/quest/saga/QuestInfoPopups.h"

#include "comms/models/features/FeatureSkin.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/log/AppLog.h"
#include "core/text/BgLang.h"
#include "core/text/TextModel.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/saga/QuestLoungeSkin.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/BgViewFactory.h"
#include "ui/views/loading/Preloader.h"

#include <fmt/format.h>

#include <stdexcept>

namespace zuviva {

namespace {

// Does nothing when the reference no longer leads to a node, so callers need no check of their
// own.
void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (auto locked = node.Lock())
        locked->SetActive(shown);
}

/// The text of the key when the table has one; the template's text otherwise.
void Localise(const engine::Ref<engine::ui::Text>& text, std::string_view key) {
    if (!text || !Bg::instance().HasM() || !Bg::M().text)
        return;
    // An empty result and the key itself both count as a missing translation.
    if (std::string localised = Bg::M().text->GetText(key); !localised.empty() && localised != key)
        text->SetText(std::move(localised));
}

// Also true when the language cannot be told, so the title then falls back to the image layout.
bool IsEnglish() {
    return !Bg::instance().HasM() || !Bg::M().text || !Bg::M().text->lang() || Bg::M().text->lang() == &BgLang::English;
}

} // namespace

// ----- The rules -----

void QuestInfoPopup::Describe(engine::ComponentDescription<QuestInfoPopup>& description) {
    using V = QuestInfoPopup;
    DescribePopupBase(description);
    description.Required("_regularLayout", &V::_regularContainer)
        .Required("singleImageTitleLayout", &V::_singleImageTitleLayout)
        .Required("doubleImageTitleLayout", &V::_doubleImageTitleLayout)
        .Required("doubleTextTitleLayout", &V::_doubleTextTitleLayout)
        .Required("doubleTextTitle_1", &V::_doubleTextTitle_1)
        .Required("doubleTextTitle_2", &V::_doubleTextTitle_2)
        .Required("contentRow_txt", &V::_contentRow_txt)
        .Required("_boostLayout", &V::_boostContainer)
        .Field("boostTitle", &V::_boostTitle);
}

// Tile quests and quests without a kind also get "dice"; `ShowRegularBody` leaves before asking
// for a tile quest's word.
std::string_view QuestInfoPopup::TypeWord(const QuestModel& model) {
    if (model.questType == &QuestType::Saga)
        return "saga";
    if (model.questType == &QuestType::Board)
        return "board";
    if (model.questType == &QuestType::Cannon)
        return "cannon";
    return "dice";
}

engine::Task<engine::Ref<QuestInfoPopup>> QuestInfoPopup::CreateAsync(std::shared_ptr<QuestModel> model) {
    if (!model)
        throw std::invalid_argument("QuestInfoPopup: no quest to show");
    // Without a controller the path is empty. A gallery quest never uses it, as `Fill` loads no
    // bundle for that one.
    const auto quest = DiceQuestController::ForViews();
    const std::string bundlePath = quest ? quest->ResolveQuestBundlePath(*model, true) : std::string();
    // Quest and path are captured by value and passed on by value, so the `Fill` coroutine owns
    // its copies while it waits for the bundle.
    const std::function<engine::Task<>(engine::Ref<QuestInfoPopup>)> initializer =
        [model, bundlePath](engine::Ref<QuestInfoPopup> popup) { return Fill(std::move(popup), model, bundlePath); };
    co_return co_await BgViewFactory::CreateAsync<QuestInfoPopup>(view, initializer, false, Bg::V().BgPopupsLayer);
}

engine::Task<> QuestInfoPopup::Fill(engine::Ref<QuestInfoPopup> popup, std::shared_ptr<QuestModel> model,
                                    std::string bundlePath) {
    popup->SetTransitions(std::string(NO_TRANSITION), std::string(NO_TRANSITION));
    // Comes before the wait below, so the popup is not seen without its art while the bundle
    // loads.
    popup->GetNode()->SetActive(false);
    if (!model->isGalleryQuest()) {
        const auto skin = co_await QuestLoungeSkin::Load(bundlePath);
        if (!skin)
            throw std::runtime_error("DynamicQuestPopup: bundle loading failed: path: " + bundlePath);
        QuestLoungeSkin::Apply(*popup->GetNode(), *skin);
    }
    // Set only after the art has been applied; `OnAdded` shows neither layout while the model is
    // missing.
    popup->SetModel(model);
}

void QuestInfoPopup::OnAdded() {
    BgPopupBase::OnAdded();
    // Both layouts are hidden first, so at most one of them shows afterwards.
    Show(_regularContainer, false);
    Show(_boostContainer, false);
    if (!_model)
        return;
    // Tested before the kind of quest, so a boosted quest of any kind gets the boost layout and no
    // regular title or rows.
    if (_model->isBoostQuest()) {
        Show(_boostContainer, true);
        if (_boostTitle)
            _boostTitle->SetNativeSize();
        return;
    }
    Show(_regularContainer, true);
    ShowRegularTitle();
    ShowRegularBody();
}

void QuestInfoPopup::ShowRegularTitle() {
    Show(_singleImageTitleLayout, false);
    Show(_doubleImageTitleLayout, false);
    Show(_doubleTextTitleLayout, false);
    // Only dice quests have a two-part title, as images in English and as texts in other
    // languages; the other kinds use a single image.
    if (_model->questType != &QuestType::Dice) {
        Show(_singleImageTitleLayout, true);
        if (auto image = _singleImageTitleLayout->GetComponentInChildren<engine::ui::Image>(true))
            image->SetNativeSize();
    } else if (IsEnglish()) {
        Show(_doubleImageTitleLayout, true);
    } else {
        Show(_doubleTextTitleLayout, true);
        Localise(_doubleTextTitle_1, "dice quest info title txt");
        Localise(_doubleTextTitle_2, "dice quest info subtitle txt");
    }
}

void QuestInfoPopup::ShowRegularBody() {
    const auto* type = _model->questType;
    // Tile quests have no row keys here, so their rows stay as the template has them.
    if (type == &QuestType::Tile)
        return;
    const std::string_view word = TypeWord(*_model);
    // Each row is a child of the rows' node; its text is the one named "Text", or the row's own.
    std::vector<engine::Ref<engine::Node>> rowNodes = _contentRow_txt->Children();
    std::vector<engine::Ref<engine::ui::Text>> texts;
    for (const auto& child : rowNodes) {
        const auto named = child->FindChild("Text");
        // A child without a text still adds an empty entry, which keeps `texts` and `rowNodes` in
        // step by index.
        texts.emplace_back(named ? named->GetComponent<engine::ui::Text>() : child->GetComponent<engine::ui::Text>());
    }
    // How many rows a kind fills; the rest are hidden. The gallery quest keeps its own wording of every row.
    std::size_t rows = texts.size();
    // Saga and gallery quests keep all rows. With five children, a plain dice quest shows the
    // first three and hides the last two.
    if (type == &QuestType::Dice && !_model->isGalleryQuest())
        rows = 3;
    else if (type == &QuestType::Board || type == &QuestType::Cannon)
        rows = 4;
    const bool gallery = _model->isGalleryQuest();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& row = texts[i];
        rowNodes[i]->SetActive(i < rows);
        // A visible row that has no text stays shown and is only skipped for translation.
        if (!row || i >= rows)
            continue;
        // Rows count from 1 in the keys: the second row of a saga quest reads "quest saga info
        // content row 2 txt", that of a gallery quest "dice quest info content row 2 txt".
        const std::string key = gallery ? fmt::format("{} quest info content row {} txt", word, i + 1)
                                        : fmt::format("quest {} info content row {} txt", word, i + 1);
        Localise(row, key);
    }
}

// ----- The rules' button -----

void QuestInfoButton::Describe(engine::ComponentDescription<QuestInfoButton>& description) {
    description.Required("_infoBtn", &QuestInfoButton::_infoBtn);
}

void QuestInfoButton::OnAdded() {
    BgViewBehaviour::OnAdded();
    // The listener holds a reference instead of a bare `this` and tests it, because a click could
    // otherwise reach a button that is gone.
    _listeners.Add(_infoBtn->clicked, [self = engine::Ref<QuestInfoButton>::From(*this)] {
        if (self)
            self->OnInfoClick();
    });
}

void QuestInfoButton::OnInfoClick() {
    // Nobody awaits the task, so `OpenInfo` has to report a failed popup itself.
    std::ignore = OpenInfo();
}

engine::Task<> QuestInfoButton::OpenInfo() {
    auto overlay = Bg::V().preloader();
    if (overlay)
        overlay->Show(true, 0.8f, true);
    engine::Ref<QuestInfoPopup> popup;
    try {
        popup = co_await QuestInfoPopup::CreateAsync(_model);
    } catch (const engine::TaskCanceled&) {
        // Cancellation is passed on and not logged as an error. Rethrowing skips the code after
        // the try block, so the overlay has to be hidden here as well.
        if (overlay)
            overlay->Hide();
        throw;
    } catch (...) {
        // The overlay must not outlive a rules popup that could not be made.
        AppLog::HandleError("The quest's rules could not be shown", std::current_exception());
    }
    if (overlay)
        overlay->Hide();
    // After a logged failure `popup` is still empty, so the overlay goes away and nothing is
    // displayed.
    if (popup && Bg::HasC() && Bg::C().popups)
        Bg::C().popups->DisplayPopup(popup, PopupDisplayMode::ShowAndKeep, false);
}

// ----- The challenges page -----

void ChallengesInfoPopup::Describe(engine::ComponentDescription<ChallengesInfoPopup>& description) {
    using V = ChallengesInfoPopup;
    DescribePopupBase(description);
    description.Required("_bgTitleTxt1", &V::_bgTitleTxt1)
        .Required("_bgTitleTxt2", &V::_bgTitleTxt2)
        .Required("_mainTitleTxt1", &V::_mainTitleTxt1)
        .Required("_mainTitleTxt2", &V::_mainTitleTxt2)
        .Required("_infoTxt1", &V::_infoTxt1)
        .Required("_infoTxt2", &V::_infoTxt2)
        .Required("_infoTxt3", &V::_infoTxt3);
}

// Gives an empty reference when no application is running or the template is not set, so callers
// must test the result.
engine::Ref<ChallengesInfoPopup> ChallengesInfoPopup::Create(engine::Ref<engine::Node> parent) {
    auto* app = engine::Application::Current();
    const auto& prefab = view;
    if (!app || prefab.Empty())
        return {};
    auto node = app->Library().Instantiate(prefab.Path(), parent);
    auto popup = node->GetComponent<ChallengesInfoPopup>();
    if (popup)
        popup->SetTransitions(std::string(SCALE_FROM_CENTER), std::string(SLIDE_OUT_TO_RIGHT));
    return popup;
}

void ChallengesInfoPopup::OnAdded() {
    BgPopupBase::OnAdded();
    // The keys are looked up when the page is added, not in `Create`, so the wording follows the
    // text table of that moment.
    Localise(_bgTitleTxt1, "challenges info popup bg title 1");
    Localise(_bgTitleTxt2, "challenges info popup bg title 2");
    Localise(_mainTitleTxt1, "challenges info popup title 1");
    Localise(_mainTitleTxt2, "challenges info popup title 2");
    Localise(_infoTxt1, "challenges info popup info text 1");
    Localise(_infoTxt2, "challenges info popup info text 2");
    Localise(_infoTxt3, "challenges info popup info text 3");
}

} // namespace zuviva
