/*
 * Fills the album's secondary panels: the prize dialog, the prize strip, the message box and the
 * info pages. The dialog and the strip read the album from the parent CollectiblesView each time
 * they are filled and keep no copy of it. A claim makes a round trip: Init arms the collect
 * button, OnCollectClick disables it and passes the claim to the parent, and CollectPrize_Async
 * plays the reply and asks the parent to close the dialog. The info pages route each page change
 * through ShowOnly, which keeps the visible page and both buttons in step.
 */
#include "features/albums/views/AlbumPanels.h"

#include "common/format/FormatUtils.h"
#include "economy/goods/views/GoodsContainer.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/albums/views/AlbumSkin.h"
#include "features/albums/views/CollectiblesView.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

namespace zuviva {
namespace {

// This is markup inside the text, so the amount strings need a Text control that understands
// sprite tags; elsewhere the tag would appear as plain characters.
constexpr const char* COIN_ICON = "<sprite name=\"kit/coin\">";

// Optional elements may be missing from a template, so a reference that doesn't lock is passed
// over and callers need no check of their own.
void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (auto locked = node.Lock())
        locked->SetActive(shown);
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (auto locked = text.Lock())
        locked->SetText(value);
}

/// The English text first; the localised text replaces it when the table has one.
void SetLocalised(const engine::Ref<CollectiblesView>& screen, const engine::Ref<engine::ui::Text>& text,
                  const std::string& english, std::string_view key) {
    // The order matters: written after the localised text, the English would overwrite it. Without
    // a screen the English simply stays.
    SetText(text, english);
    if (screen)
        screen->SetLocalText(key, text);
}

/// The info pages' texts, by the name of their element.
constexpr std::array<std::pair<std::string_view, std::string_view>, 21> INFO_TEXTS{{
    {"txt1_1", "collectables info page 1 title txt"},
    {"txt1_2", "collectables info page 1 left txt"},
    {"txt1_3", "collectables info page 1 center txt"},
    {"txt1_4", "collectables info page 1 right txt"},
    {"txt2_1", "collectables info page 2 title txt"},
    {"txt2_2", "collectables info page 2 sub title txt"},
    {"txt2_3", "collectables info page 2 message 1 txt"},
    {"txt2_4", "collectables info page 2 message 2 txt"},
    {"txt3_1", "collectables info page 3 title txt"},
    {"txt3_2", "collectables info page 3 left sub title txt"},
    {"txt3_3", "collectables info page 3 right sub title txt"},
    {"txt3_4", "collectables info page 3 left message txt"},
    {"txt3_5", "collectables info page 3 right message txt"},
    {"txt4_1", "collectables info page 4 title txt"},
    {"txt4_2", "collectables info page 4 sub title txt"},
    {"txt4_3", "collectables info page 4 sub title 2 txt"},
    {"txt4_4", "collectables info page 4 left arae message txt"},
    {"txt4_5", "collectables info page 4 center arae message txt"},
    {"txt4_6", "collectables info page 4 right arae message txt"},
    {"txt5_1", "collectables info page 5 title txt"},
    {"txt5_2", "collectables info page 5 message txt"},
}};
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> INFO_TEXTS_PAGE_6{{
    {"txt6_1", "collectables info page 6 left arae message txt"},
    {"txt6_3", "collectables info page 6 right arae message txt"},
    {"txt6_4", "collectables info page 6 message txt"},
}};

} // namespace

std::string PrizeAmountText(std::int64_t coins) {
    return COIN_ICON + FormatUtils::FormatBalance(coins);
}

std::string ShortPrizeAmountText(std::int64_t coins) {
    return COIN_ICON + FormatUtils::FormatBuyInLong(coins);
}

// ----- Prize dialog -----

void CollectiblesCompletedView::Describe(engine::ComponentDescription<CollectiblesCompletedView>& description) {
    using V = CollectiblesCompletedView;
    // Elements bound with Field may be absent and are checked or locked before use. _collectBtn is
    // Required, and the methods below call through it without a check; making it a Field would
    // need checks there.
    description.Field("_icon", &V::_icon)
        .Field("_dasboardHeaderTxt", &V::_dasboardHeaderTxt)
        .Required("_collectBtn", &V::_collectBtn)
        .Field("_collectLabel", &V::_collectLabel)
        .Field("_goodsContainer", &V::_goodsContainer)
        .Action("OnCollectClick", &V::OnCollectClick);
}

void CollectiblesCompletedView::Init(engine::Ref<CollectiblesView> parentView, int setId, bool isSet,
                                     std::int64_t prize) {
    // A previous claim leaves the button disabled, so a dialog that is used again must be armed
    // here.
    _collectBtn->SetInteractable(true);
    _parentView = std::move(parentView);
    _isSet = isSet;
    _setId = setId;
    if (_parentView)
        _parentView->PlaySound("Collectibles_Complete_Pack");
    // Either pointer may be null, when there is no parent or the parent has none to give. The icon
    // is then left as it is, while texts and prize are still filled in.
    const auto album = _parentView ? _parentView->albumModel() : nullptr;
    const auto skin = _parentView ? _parentView->skin() : nullptr;
    if (isSet) {
        // Looks the set up by id, not by position. Without an album the iterator is only a
        // placeholder, and the test of album that comes first below keeps it from being compared
        // with end().
        const auto set = album ? std::ranges::find_if(album->sets, [setId](const auto& s) { return s->id == setId; })
                               : decltype(album->sets)::iterator{};
        // Icon names count from 1 and the index from 0: the set with index 0 uses "set_icon_1",
        // index 8 uses "set_icon_9". A name the skin doesn't have leaves the old sprite.
        if (album && set != album->sets.end() && skin && _icon)
            if (const auto sprite = skin->Find(fmt::format("set_icon_{}", (*set)->index + 1)))
                _icon->SetSprite(*sprite);
        SetLocalised(_parentView, _dasboardHeaderTxt, "SET'S PRIZE",
                     "collectables set prize prizes prize area title txt");
    } else {
        // With no album the difficulty falls back to None, which selects the ordinary album icon
        // instead of a reactivation one.
        const auto difficulty = album ? album->difficulty() : CollectiblesAlbumModel::Difficulty::None;
        if (skin && _icon) {
            if (difficulty == CollectiblesAlbumModel::Difficulty::None) {
                if (skin->albumCompleted.second)
                    _icon->SetSprite(*skin->albumCompleted.second);
            } else if (const auto sprite = AlbumSkin::ByDifficulty(skin->reactivationCompleted, difficulty)) {
                _icon->SetSprite(*sprite);
            } else {
                // A missing sprite is only logged. The dialog goes on to its title and prize, so
                // the player can still collect.
                engine::LogError("could not find reactivation title");
            }
        }
        SetLocalised(_parentView, _dasboardHeaderTxt, "ALBUM'S PRIZE",
                     "collectables claim album prize message title txt");
    }
    if (auto container = _goodsContainer.Lock()) {
        IMSGoodsList goods;
        // The prize goes into a goods list with a single coin entry, the form that the container
        // takes.
        goods.Coins.emplace_back(prize, 0);
        container->Initialize(goods);
    }
    SetLocalised(_parentView, _collectLabel, "COLLECT", "collectables mini game pick one collect button");
}

void CollectiblesCompletedView::OnCollectClick() {
    // Stops a second click that arrives after the first has disabled the button, so one Init leads
    // to one claim at most.
    if (!_collectBtn->IsInteractable())
        return;
    // Disabled before the parent is called, so the guard already holds if the claim leads back
    // here during the call.
    _collectBtn->SetInteractable(false);
    if (_parentView)
        _parentView->ClaimPrize(_isSet, _setId);
}

engine::Task<> CollectiblesCompletedView::CollectPrize_Async(std::shared_ptr<IMSGoodsList> deltaGoods) {
    // The reply can also come without a click on this button, so it is disabled here too; nothing
    // can be claimed while the goods fly.
    _collectBtn->SetInteractable(false);
    // A local copy lives in the coroutine's frame. After the co_await the code uses only this copy
    // and no member, so it doesn't depend on the dialog still existing.
    auto screen = _parentView;
    if (deltaGoods && screen)
        co_await screen->FlyPrize(std::move(deltaGoods), GetNode());
    // Checked again because the parent may have gone during the flight. A null deltaGoods comes
    // straight here, without any wait.
    if (screen)
        screen->CloseCompletedView();
}

// ----- Prize strip -----

void CollectiblesPrizesView::Describe(engine::ComponentDescription<CollectiblesPrizesView>& description) {
    using V = CollectiblesPrizesView;
    description.Field("_container", &V::_container)
        .Required("_albumContainerA", &V::_albumContainerA)
        .Required("_albumContainerB", &V::_albumContainerB)
        .Field("_prizeTitleA", &V::_prizeTitleA)
        .Field("_prizeTitleB", &V::_prizeTitleB)
        .Field("_prizeCoinsText", &V::_prizeCoinsText)
        .Field("_CollectedCoinsTextLeft", &V::_CollectedCoinsTextLeft)
        .Field("_CollectedCoinsTextRight", &V::_CollectedCoinsTextRight)
        .Field("_prizeCollectedV", &V::_prizeCollectedV)
        .Field("_prizeSliderVisible", &V::_prizeSliderVisible);
}

// Chooses between two layouts: A has one amount, B has collected beside total. The set page uses
// A, and so does the album page, except while part of the prizes is collected.
void CollectiblesPrizesView::UpdateView(CollectiblesViewState state, int setId) {
    const auto album = _parentView ? _parentView->albumModel() : nullptr;
    // These defaults stand when there is no album, the set isn't found or the state is another
    // one: layout A without a tick, and with the texts it had before.
    bool layoutB = false;
    bool tick = false;
    if (album && state == CollectiblesViewState::Set) {
        const auto set = std::ranges::find_if(album->sets, [setId](const auto& s) { return s->id == setId; });
        if (set != album->sets.end()) {
            SetLocalised(_parentView, _prizeTitleA, "SET'S PRIZE",
                         "collectables set prize prizes prize area title txt");
            // A set without prizes shows an amount of 0 rather than a stale one from the set
            // before.
            SetText(_prizeCoinsText, PrizeAmountText((*set)->prizes ? (*set)->prizes->CoinsValue() : 0));
            tick = (*set)->isCompleted();
        }
    } else if (album && state == CollectiblesViewState::Album) {
        // Example: with a total of 900 and nothing collected, layout A shows 900. With 300
        // collected, B shows 300 and 900. Once the album is awarded or reactivated, A shows 900
        // with the tick, whatever was collected.
        const std::int64_t total = album->totalPrizesAmount();
        const std::int64_t collected = album->collectedPrizesAmount();
        // The whole album counts as won once its own prize is paid, not merely when its last set is done.
        if (album->state == CollectiblesAlbumModel::STATE_AWARDED ||
            album->state == CollectiblesAlbumModel::STATE_REACTIVATED) {
            SetLocalised(_parentView, _prizeTitleA, "YOU'VE WON IT ALL!",
                         "collectables fully collected prizes prize area title txt");
            SetText(_prizeCoinsText, PrizeAmountText(total));
            tick = true;
        } else if (collected != 0) {
            SetLocalised(_parentView, _prizeTitleB, "TOTAL PRIZES", "collectables total prizes prize area title txt");
            // 64-bit amounts throughout: a season's prizes can pass what 32 bits hold.
            SetText(_CollectedCoinsTextLeft, ShortPrizeAmountText(collected));
            SetText(_CollectedCoinsTextRight, ShortPrizeAmountText(total));
            layoutB = true;
        } else {
            SetLocalised(_parentView, _prizeTitleA, "TOTAL PRIZES", "collectables total prizes prize area title txt");
            SetText(_prizeCoinsText, PrizeAmountText(total));
        }
    }
    // Both containers are set from the same flag on each update, so exactly one of them is
    // switched on and no earlier layout lingers.
    Show(_albumContainerA, !layoutB);
    Show(_albumContainerB, layoutB);
    Show(_prizeCollectedV, tick);
    Show(_container, !_prizeSliderVisible);
}

// ----- Message box -----

void MessageContainerView::Describe(engine::ComponentDescription<MessageContainerView>& description) {
    using V = MessageContainerView;
    description.Required("_messageText", &V::_messageText)
        .Field("_closeBtn", &V::_closeBtn)
        .Action("OnCloseClick", &V::OnCloseClick);
}

void MessageContainerView::Init(const std::string& text) {
    // The text is set before the node is activated, so the box doesn't appear with its previous
    // message.
    _messageText->SetText(text);
    if (auto close = _closeBtn.Lock())
        close->SetInteractable(true);
    GetNode()->SetActive(true);
}

void MessageContainerView::OnCloseClick() {
    GetNode()->SetActive(false);
}

// ----- Info pages -----

void CollectiblesInfoView::Describe(engine::ComponentDescription<CollectiblesInfoView>& description) {
    using V = CollectiblesInfoView;
    // The stored name and the member are given separately and may differ, as "pages" and _pages
    // do. The paging buttons and the page container are used without checks, hence Required.
    description.Required("_backBtn", &V::_backBtn)
        .Required("_nextBtn", &V::_nextBtn)
        .Required("pages", &V::_pages)
        .Field("_titleRegular", &V::_titleRegular)
        .Field("_titleFtue", &V::_titleFtue)
        .Action("NextPage", &V::NextPage)
        .Action("PreviousPage", &V::PreviousPage)
        .Action("OnCloseClick", &V::OnCloseClick);
}

void CollectiblesInfoView::Init(engine::Ref<CollectiblesView> parentView) {
    _parentView = std::move(parentView);
    if (!_parentView)
        return;
    // Finds a text by its element's name anywhere below the pages. A missing element gives an
    // empty reference, which the group check further down relies on.
    const auto textAt = [this](std::string_view name) {
        const auto node = _pages->FindDescendant(name);
        return node ? node->GetComponent<engine::ui::Text>() : engine::Ref<engine::ui::Text>();
    };
    for (const auto& [name, key] : INFO_TEXTS)
        _parentView->SetLocalText(key, textAt(name));
    // The last page's texts come as a group, or the template's stay.
    if (!std::ranges::all_of(std::array{"txt6_1", "txt6_2", "txt6_3", "txt6_4"},
                             [&](const char* name) { return static_cast<bool>(textAt(name)); }))
        return;
    for (const auto& [name, key] : INFO_TEXTS_PAGE_6)
        _parentView->SetLocalText(key, textAt(name));
}

void CollectiblesInfoView::OnEnabled() {
    // Runs each time the panel is enabled, so a reopened panel starts at the first page and not
    // where the player left it.
    SetPage(0);
}

void CollectiblesInfoView::ShowOnly(int page) {
    // Counted as a signed int, so that the subtractions below can go under zero when there are few
    // or no pages.
    const int count = static_cast<int>(_pages->ChildCount());
    // std::clamp needs its upper bound to be no less than the lower one. With no pages, count - 1
    // would be -1, so the bound is raised to 0.
    _currentPage = std::clamp(page, 0, std::max(count - 1, 0));
    for (int i = 0; i < count; ++i)
        _pages->Child(static_cast<std::size_t>(i))->SetActive(i == _currentPage);
    Show(_backBtn->GetNode(), _currentPage > 0);
    // The button goes one page earlier than the count suggests because paging skips page 4. With
    // six pages it shows on 0 to 3; the step from 3 lands on 5, the last one.
    Show(_nextBtn->GetNode(), _currentPage < count - 2);
}

// Goes straight to the page, clamped but without the skip, so unlike ChangePage it can show page
// 4.
void CollectiblesInfoView::SetPage(int page) {
    ShowOnly(page);
}

void CollectiblesInfoView::ChangePage(int change) {
    int page = _currentPage + change;
    // Steps over the skipped page in the direction of travel: 3 + 1 = 4 becomes 5, and 5 - 1 = 4
    // becomes 3.
    if (page == SKIPPED_PAGE)
        page += change > 0 ? 1 : -1;
    const int count = static_cast<int>(_pages->ChildCount());
    page = std::clamp(page, 0, std::max(count - 1, 0));
    // Clamping can land on the skipped page again. With five pages, going on from 3 gives 4, then
    // 5, which is clamped to 4; this turns it back to 3.
    if (page == SKIPPED_PAGE)
        page = SKIPPED_PAGE - 1;
    ShowOnly(page);
}

void CollectiblesInfoView::OnCloseClick() {
    // Hidden before the event is raised, so listeners find the panel already inactive.
    GetNode()->SetActive(false);
    onInfoClosed.Raise();
}

void CollectiblesInfoView::ShowWelcomeFtue() {
    // Both titles must exist before either is touched; otherwise the regular one could be hidden
    // with nothing to take its place.
    if (!_titleRegular || !_titleFtue)
        return;
    Show(_titleFtue, true);
    Show(_titleRegular, false);
}

} // namespace zuviva
