#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "ui/views/BgViewBehaviour.h"

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {

class SimpleNotificationView;

struct LobbyBannerTextData {
    std::string Text;
};

/// The countdown that a banner's rotating text takes turns with.
struct LobbyBannerCountdown {
    int RemainingSeconds = 0;
    /// Subscribes `update`, owned by the text, to each new count; a text subscribes once, however often its banner
    /// is set up.
    std::function<void(engine::Object& owner, std::function<void(int seconds)> update)> Subscribe;
};

/// What one footer banner shows and does.
struct LobbyBannerData {
    /// A sprite key; empty keeps the banner's picture.
    std::string BannerImage;
    int IndicatorNumber = 0;
    LobbyBannerTextData TextData;
    std::function<void()> OnBannerPress;
    /// None keeps the text still.
    std::optional<LobbyBannerCountdown> Countdown;
};

/// The words under a banner.
class LobbyBannerTextView : public engine::Component {
public:
    virtual void Initialize(const LobbyBannerTextData& lobbyBannerTextData);

protected:
    template <typename D>
    static void DescribeText(engine::ComponentDescription<D>& description) {
        description.Field("bannerTxt",
                          static_cast<engine::Ref<engine::ui::Text> D::*>(&LobbyBannerTextView::_bannerTxt));
    }

    engine::Ref<engine::ui::Text> _bannerTxt;
};

/// A banner text that stays as it is given.
class LobbyBannerStaticTextView final : public LobbyBannerTextView {
public:
    static void Describe(engine::ComponentDescription<LobbyBannerStaticTextView>& description);
};

/// A banner text that takes turns with a countdown: the text first, then the countdown, each for
/// `timeBetweenTexts` seconds, for as long as the banner stays up.
class LobbyBannerRotatingTextView final : public LobbyBannerTextView {
public:
    static void Describe(engine::ComponentDescription<LobbyBannerRotatingTextView>& description);

    /// Starts the turns only while the lobby is on screen; an `Initialize` made elsewhere leaves the text still.
    void Initialize(const LobbyBannerTextData& lobbyBannerTextData) override;
    /// The countdown's text for `remainingCount` seconds.
    void UpdateTimerText(int remainingCount);

    bool IsRotating() const { return _rotating; }
    const std::string& TimerText() const { return _timerText; }
    /// Whether the countdown reads from this banner's timer, so that it is heard once however often it is set up.
    bool HasTimerSubscription() const { return _timerSubscribed; }
    void MarkTimerSubscribed() { _timerSubscribed = true; }

    /// Whether the lobby screen is up; the lobby sets it.
    static inline std::function<bool()> isLobbyDisplayed;

protected:
    void OnUpdate(float deltaSeconds) override;
    void OnDisabled() override;

private:
    void ShowBannerText(bool bannerText);

    engine::Ref<engine::Node> _timerTxtObject;
    float _timeBetweenTexts = 3;
    std::string _timerText;
    bool _rotating = false;
    bool _showingBannerText = true;
    float _waited = 0;
    bool _timerSubscribed = false;
};

/// One banner of the footer: a picture to press, its words and a red counter.
class LobbyBanner final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<LobbyBanner>& description);

    void Initialize(const LobbyBannerData& lobbyBannerData);
    /// The press runs `onBannerPress` and nothing else that was set before.
    void AssignBannerAction(std::function<void()> onBannerPress);
    void SetBannerImage(const std::string& newImage);
    void SetBannerTextView(const LobbyBannerTextData& data);
    /// The red counter reads the number; 0 hides it.
    void SetBannerIndicatorNumber(int newNumber);

    const engine::Ref<LobbyBannerTextView>& BannerTextView() const { return _text; }
    void OnBannerButtonPress();

private:
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<LobbyBannerTextView> _text;
    engine::Ref<SimpleNotificationView> _indicator;
    std::function<void()> _onPress;
};

/// The lobby's footer: a row of slots, each holding one item. The features' items (`AddLobbyFooterItem`) are built
/// in slots of their own as the footer is made, before `_itemsBefore` among its children, and join the footer's
/// row (its `LobbyFooterLayout`, without which none is built). A banner's slot is named by the node of the banner that
/// stands in it.
class LobbyFooterView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<LobbyFooterView>& description);

    /// The banner of that slot, hidden or not, or none after reporting that the footer lacks it.
    engine::Ref<LobbyBanner> GetBanner(std::string_view slot) const;
    /// Shows the banner of that slot exactly when `enable`, set up from `bannerData`.
    void InitializeBanner(std::string_view slot, bool enable, const LobbyBannerData& bannerData);

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::Node> _itemsBefore;
    float _slotHeight = 104;
    float _slotY = 52;
};

/// The lobby's rotating banner when no message fills it: a press offers the choice of game type. The press is its
/// own button's, or the rotating banner's default action naming `DoDefaultBannerAction`.
class RotatingBannerDefault final : public BgViewBehaviour {
public:
    static void Describe(engine::ComponentDescription<RotatingBannerDefault>& description);

    void OnBtnClicked();
    void DoDefaultBannerAction() { OnBtnClicked(); }

protected:
    void OnAdded() override;

private:
    engine::Ref<engine::ui::Button> _btnAction;
};

/// A label with the app's version, marked " STG" or " QA" outside production.
class GameVersionView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<GameVersionView>& description);

    static std::string GetVersionStr();
    /// The label's text for a version in an environment (0 production, 1 staging, 2 QA).
    static std::string VersionLabel(const std::string& version, int environment);

protected:
    void OnStart() override;

private:
    engine::Ref<engine::ui::Text> _text;
};

/// The player's own avatar, wherever a screen shows it.
class ZuvivaSharedAvatar final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<ZuvivaSharedAvatar>& description);

protected:
    void OnEnabled() override;

private:
    engine::Ref<engine::ui::Image> _avatarImage;
};

} // namespace zuviva
