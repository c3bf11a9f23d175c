/*
 * Fills and runs the footer's banners, together with a few small lobby widgets: the default banner
 * press, the version label and the player's avatar. LobbyFooterView builds the items' slots on
 * creation; later, InitializeBanner finds a banner by its node's name, shows or hides it and hands
 * it its data. The banner passes the words to its text view, and the rotating kind then swaps
 * between words and countdown in OnUpdate. Set-up can run again and again on the same banner, and
 * the countdown subscription alone is kept to once.
 */
#include "lobby/footer/LobbyBanner.h"
#include "lobby/footer/LobbyFooterItems.h"
#include "lobby/footer/LobbyFooterLayout.h"

#include <fmt/format.h>

#include "common/time/DateUtils.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/config/BgConsts.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "progression/profile/AvatarSettings.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/popups/manager/PopupType.h"
#include "ui/widgets/SimpleNotificationView.h"

namespace zuviva {

void LobbyBannerTextView::Initialize(const LobbyBannerTextData& lobbyBannerTextData) {
    if (_bannerTxt)
        _bannerTxt->SetText(lobbyBannerTextData.Text);
}

void LobbyBannerStaticTextView::Describe(engine::ComponentDescription<LobbyBannerStaticTextView>& description) {
    DescribeText(description);
}

void LobbyBannerRotatingTextView::Describe(engine::ComponentDescription<LobbyBannerRotatingTextView>& description) {
    DescribeText(description);
    description.Field("timerTxtObject", &LobbyBannerRotatingTextView::_timerTxtObject)
        .Field("timeBetweenTexts", &LobbyBannerRotatingTextView::_timeBetweenTexts);
}

// Each set-up that starts the turns begins with the banner text and a full interval, whatever was
// showing. With no lobby up, or the hook unset, the turns stop and whichever of the two was
// showing stays.
void LobbyBannerRotatingTextView::Initialize(const LobbyBannerTextData& lobbyBannerTextData) {
    LobbyBannerTextView::Initialize(lobbyBannerTextData);
    _rotating = false;
    if (!isLobbyDisplayed || !isLobbyDisplayed())
        return;
    _rotating = true;
    _waited = 0;
    ShowBannerText(true);
}

void LobbyBannerRotatingTextView::UpdateTimerText(int remainingCount) {
    _timerText = DateUtils::TimespanToDate(TimeSpan::FromSeconds(remainingCount));
    if (!_timerTxtObject)
        return;
    if (auto text = _timerTxtObject->GetComponent<engine::ui::Text>())
        text->SetText(_timerText);
}

void LobbyBannerRotatingTextView::OnUpdate(float deltaSeconds) {
    // An interval of zero or less would keep the loop below from ever ending, so it means no
    // turns.
    if (!_rotating || _timeBetweenTexts <= 0)
        return;
    _waited += deltaSeconds;
    // The remainder carries over: at an interval of 3, 2.9 waited plus a frame of 0.2 flips once
    // and leaves 0.1. A frame of 6.5 from zero flips twice, ends on the same text and leaves 0.5.
    while (_waited >= _timeBetweenTexts) {
        _waited -= _timeBetweenTexts;
        ShowBannerText(!_showingBannerText);
    }
}

void LobbyBannerRotatingTextView::OnDisabled() {
    // A hidden banner ends its turns; the next set-up starts them again.
    _rotating = false;
}

void LobbyBannerRotatingTextView::ShowBannerText(bool bannerText) {
    _showingBannerText = bannerText;
    if (_bannerTxt)
        if (auto node = _bannerTxt->GetNode())
            node->SetActive(bannerText);
    if (_timerTxtObject)
        _timerTxtObject->SetActive(!bannerText);
}

void LobbyBanner::Describe(engine::ComponentDescription<LobbyBanner>& description) {
    description.Field("image", &LobbyBanner::_image)
        .Required("text", &LobbyBanner::_text)
        .Field("indicator", &LobbyBanner::_indicator)
        .Action("OnBannerButtonPress", &LobbyBanner::OnBannerButtonPress);
}

// An empty press handler clears the earlier one, whereas an empty image key keeps the earlier
// picture.
void LobbyBanner::Initialize(const LobbyBannerData& lobbyBannerData) {
    AssignBannerAction(lobbyBannerData.OnBannerPress);
    SetBannerImage(lobbyBannerData.BannerImage);
    SetBannerTextView(lobbyBannerData.TextData);
    SetBannerIndicatorNumber(lobbyBannerData.IndicatorNumber);
}

void LobbyBanner::AssignBannerAction(std::function<void()> onBannerPress) {
    _onPress = std::move(onBannerPress);
}

void LobbyBanner::OnBannerButtonPress() {
    if (_onPress)
        _onPress();
}

void LobbyBanner::SetBannerImage(const std::string& newImage) {
    if (_image && !newImage.empty())
        _image->SetSprite(newImage);
}

void LobbyBanner::SetBannerTextView(const LobbyBannerTextData& data) {
    if (_text)
        _text->Initialize(data);
}

void LobbyBanner::SetBannerIndicatorNumber(int newNumber) {
    if (_indicator)
        _indicator->SetText(static_cast<long>(newNumber));
}

void LobbyFooterView::Describe(engine::ComponentDescription<LobbyFooterView>& description) {
    description.Field("_itemsBefore", &LobbyFooterView::_itemsBefore)
        .Field("slotHeight", &LobbyFooterView::_slotHeight)
        .Field("slotY", &LobbyFooterView::_slotY);
}

// Reads the items added so far; one added later appears only in footers made afterwards.
void LobbyFooterView::OnCreated() {
    // The items join the footer's row: a footer without one builds none.
    if (const auto row = GetNode()->GetComponent<LobbyFooterLayout>().Lock())
        BuildLobbyFooterItems(GetNode(), {.before = _itemsBefore, .height = _slotHeight, .y = _slotY}, row.get());
}

engine::Ref<LobbyBanner> LobbyFooterView::GetBanner(std::string_view slot) const {
    // Hidden banners are searched too, or one that was switched off could not be found to be shown
    // again. The name compared is that of the banner's own node, not of the slot node around it,
    // which carries a "Slot" suffix.
    for (const auto& banner : GetNode()->GetComponentsInChildren<LobbyBanner>(true))
        if (banner->GetNode()->Name() == slot)
            return banner;
    engine::LogError("Could not get lobby banner view for slot {}", slot);
    return {};
}

void LobbyFooterView::InitializeBanner(std::string_view slot, bool enable, const LobbyBannerData& bannerData) {
    auto banner = GetBanner(slot);
    if (!banner)
        return;
    if (auto node = banner->GetNode())
        node->SetActive(enable);
    // A hidden banner keeps its old words and picture; the turns that its OnDisabled ended start
    // again only through the Initialize below.
    if (!enable)
        return;
    banner->Initialize(bannerData);
    const auto& countdown = bannerData.Countdown;
    auto text = banner->BannerTextView().As<LobbyBannerRotatingTextView>();
    // A text of the still kind fails the cast above, so its banner ignores the countdown.
    if (!countdown || !text)
        return;
    text->UpdateTimerText(countdown->RemainingSeconds);
    // The count is refreshed on every set-up, but a second subscription would run UpdateTimerText
    // twice for each new count.
    if (text->HasTimerSubscription() || !countdown->Subscribe)
        return;
    text->MarkTimerSubscribed();
    // The text is the subscription's owner, and the callback has to lock its reference first, so a
    // count arriving after the text is gone does nothing.
    countdown->Subscribe(*text.Lock(), [view = engine::Ref<LobbyBannerRotatingTextView>(text)](int seconds) {
        if (auto live = view.Lock())
            live->UpdateTimerText(seconds);
    });
}

void RotatingBannerDefault::Describe(engine::ComponentDescription<RotatingBannerDefault>& description) {
    description.Field("_btnAction", &RotatingBannerDefault::_btnAction)
        .Action("DoDefaultBannerAction", &RotatingBannerDefault::DoDefaultBannerAction);
}

void RotatingBannerDefault::OnAdded() {
    if (_btnAction)
        _listeners.Add(_btnAction->clicked, [this] { OnBtnClicked(); });
}

void RotatingBannerDefault::OnBtnClicked() {
    auto queue = BgPopupManager::Current();
    if (!queue) {
        engine::LogError("RotatingBannerDefault: no popup queue for the game-type popup");
        return;
    }
    queue->DisplayPopup(PopupType::ChooseYourGameType, PopupDisplayMode::ShowAndRemove);
}

void GameVersionView::Describe(engine::ComponentDescription<GameVersionView>& description) {
    description.Required("_text", &GameVersionView::_text);
}

std::string GameVersionView::GetVersionStr() {
    return Bg::consts().version.version;
}

std::string GameVersionView::VersionLabel(const std::string& version, int environment) {
    // "1.4" in staging reads "1.4 STG"; an environment outside the two cases, unknown numbers
    // included, reads plain "1.4".
    switch (static_cast<EnvironmentType>(environment)) {
    case EnvironmentType::Staging:
        return version + " STG";
    case EnvironmentType::QA:
        return version + " QA";
    default:
        return version;
    }
}

void GameVersionView::OnStart() {
    const auto environment = Bg::instance().HasM() ? Bg::M().Environment : EnvironmentType::Production;
    _text->SetText(VersionLabel(GetVersionStr(), static_cast<int>(environment)));
}

void ZuvivaSharedAvatar::Describe(engine::ComponentDescription<ZuvivaSharedAvatar>& description) {
    description.Required("avatarImage", &ZuvivaSharedAvatar::_avatarImage);
}

void ZuvivaSharedAvatar::OnEnabled() {
    if (!Bg::instance().HasM())
        return;
    // Looked up at each enabling, so a changed avatar shows the next time this component is
    // enabled; an empty sprite key keeps the current picture.
    if (auto sprite = AvatarSettings::AppAvatarSprite(Bg::M().player->GetAvatarId().value_or("")); !sprite.empty())
        _avatarImage->SetSprite(sprite);
}

} // namespace zuviva
