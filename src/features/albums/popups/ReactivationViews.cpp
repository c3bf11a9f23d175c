/*
 * Runs the popup that offers older albums for reactivation, and the option views inside it.
 * CreateAsync hands the albums to the popup, and OnAdded later pairs them by index with the option
 * views found under _options. A tap travels from the option to the popup, which disables the
 * options and passes both album ids to the current BgCollectiblesController; a refusal comes back
 * through onReactivationRefused and enables them again. A timer refreshes the countdown, whose
 * text is worked out from the offering album's endDate.
 */
#include "features/albums/popups/ReactivationViews.h"

#include "common/format/Currency.h"
#include "common/time/DateUtils.h"
#include "common/timers/Timer.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/text/TextModel.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/views/AlbumSkin.h"
#include "ui/assets/images/DynamicImage.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/BgViewFactory.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace zuviva {
const TemplateRef kReactivationPopup = "features/albums/popups/reactivation_popup";

namespace {

constexpr float REACTIVATION_MODAL_ALPHA = 0.9f;
// Has to match the number of difficulties OptionAlbums walks through, since OnAdded uses it as the
// bound for indexing that result.
constexpr std::size_t OPTION_COUNT = 3;

void Show(const engine::Ref<engine::Node>& node, bool shown) {
    // An unset reference, or one whose node is gone, is skipped, so callers may pass optional
    // nodes without a test.
    if (auto locked = node.Lock())
        locked->SetActive(shown);
}

/// The text of the key when the table has one; the template's English otherwise.
void Localise(const engine::Ref<engine::ui::Text>& text, std::string_view key,
              const std::vector<TextModel::Token>& tokens = {}) {
    if (!text || !Bg::instance().HasM() || !Bg::M().text)
        return;
    // A result equal to the key counts as a missing translation, so a raw key does not replace the
    // text already there.
    if (std::string localised = Bg::M().text->GetText(key, tokens); !localised.empty() && localised != key)
        text->SetText(std::move(localised));
}

} // namespace

// ----- One option -----

void ReactivationOptionView::Describe(engine::ComponentDescription<ReactivationOptionView>& description) {
    using V = ReactivationOptionView;
    description.Required("_txtCollect", &V::_txtCollect)
        .Required("_txtWin", &V::_txtWin)
        .Required("_txtAmount", &V::_txtAmount)
        .Required("_btn", &V::_btn)
        .Field("_btnLabel", &V::_btnLabel)
        .Action("OnOptionClick", &V::OnOptionClick);
}

std::optional<std::string> ReactivationOptionView::CaptionFor(CollectiblesAlbumModel::Difficulty difficulty) {
    using D = CollectiblesAlbumModel::Difficulty;
    switch (difficulty) {
    case D::Easy:
        return "WIN";
    case D::Medium:
        return "WIN BIG";
    case D::Hard:
        return "WIN BIGGER";
    // No caption is given here, and Init then leaves the button's label as it is.
    case D::None:
        break;
    }
    return std::nullopt;
}

void ReactivationOptionView::Init(int optionIndex, AlbumPtr albumModel,
                                  engine::Ref<AlbumReactivationPopup> parentPopup) {
    _optionIndex = optionIndex;
    _albumModel = std::move(albumModel);
    _parentPopup = std::move(parentPopup);
    // The album is read at once and without a test, so Init needs one that is not null; OnAdded
    // calls it just for options that have an album.
    _txtCollect->SetText(fmt::format("Collect {} sets", _albumModel->participatingSets()));
    Localise(_txtWin, "reactivation album view win txt");
    // A prize total that cannot be formatted costs the option its amount text alone: the error is
    // logged, and the button below is still enabled and captioned.
    try {
        _txtAmount->SetText(
            "<sprite name=\"kit/coin\"> " +
            Currency::Format(static_cast<double>(_albumModel->totalPrizesAmount()), "", CurrencyFormat::LONG));
    } catch (const std::exception& error) {
        engine::LogError("Failed setting reactivation album prize total. Exception: {}", error.what());
    }
    _btn->SetInteractable(true);
    if (const auto caption = CaptionFor(_albumModel->difficulty()); caption && _btnLabel)
        _btnLabel->SetText(*caption);
}

void ReactivationOptionView::OnOptionClick() {
    // An option that was never given an album ignores taps, as does one whose button DisableButton
    // has turned off.
    if (!_btn->IsInteractable() || !_albumModel)
        return;
    // The popup may be gone by the time of the tap, so it is locked first and the tap dropped if
    // that fails.
    if (auto popup = _parentPopup.Lock())
        popup->OnOptionClick(_albumModel);
}

void ReactivationOptionView::DisableButton() {
    _btn->SetInteractable(false);
}

void ReactivationOptionView::EnableButton() {
    _btn->SetInteractable(true);
}

// ----- The popup -----

void AlbumReactivationPopup::Describe(engine::ComponentDescription<AlbumReactivationPopup>& description) {
    using V = AlbumReactivationPopup;
    DescribePopupBase(description);
    description.Required("_title", &V::_title)
        .Field("_bottomTitle", &V::_bottomTitle)
        .Required("_daysExtraText", &V::_daysExtraText)
        .Field("_daysExtra", &V::_daysExtra)
        .Required("_timerText", &V::_timerText)
        .Required("_options", &V::_options)
        .Required("_infoContainer", &V::_infoContainer)
        .Field("_infoText1", &V::_infoText1)
        .Field("_infoText2", &V::_infoText2)
        .Field("_infoText3", &V::_infoText3)
        .Action("OnInfoClick", &V::OnInfoClick)
        .Action("OnInfoCloseClick", &V::OnInfoCloseClick)
        .Action("ClosePopup", &V::ClosePopup);
}

engine::Task<engine::Ref<AlbumReactivationPopup>>
AlbumReactivationPopup::CreateAsync(AlbumPtr albumModel, std::vector<AlbumPtr> albumModels,
                                    engine::Ref<engine::Node> /*parent*/) {
    // The art is checked before the popup is created, so a missing controller and a missing skin
    // both end in the same exception and no popup is made.
    const auto host = BgCollectiblesController::Current();
    const auto skin = host ? host->skin() : nullptr;
    if (!skin)
        throw std::runtime_error("no skin was found");
    const Skin general = AlbumSkin::ToSkin(skin->general);
    co_return co_await BgViewFactory::CreateAsync<AlbumReactivationPopup>(
        kReactivationPopup,
        std::function<void(engine::Ref<AlbumReactivationPopup>)>(
            [albumModel, albumModels, general](engine::Ref<AlbumReactivationPopup> popup) {
                // OnAdded fills the options from these albums, so they must be set before it runs.
                popup->SetAlbums(albumModel, albumModels);
                ImageUtils::PopulateDynamicImages(*popup->GetNode(), &general);
            }),
        false, Bg::V().BgPopupsLayer);
}

std::vector<AlbumPtr> AlbumReactivationPopup::OptionAlbums(const std::vector<AlbumPtr>& albums) {
    using D = CollectiblesAlbumModel::Difficulty;
    std::vector<AlbumPtr> options;
    // The result has one entry per difficulty in this fixed order, with null for a gap, and the
    // first match wins. Given a hard album H and then two easy ones A and B, it is {A, null, H}.
    for (const D difficulty : {D::Easy, D::Medium, D::Hard}) {
        const auto found = std::ranges::find_if(
            albums, [difficulty](const AlbumPtr& album) { return album && album->difficulty() == difficulty; });
        options.push_back(found == albums.end() ? nullptr : *found);
    }
    return options;
}

std::vector<engine::Ref<ReactivationOptionView>> AlbumReactivationPopup::Options() const {
    std::vector<engine::Ref<ReactivationOptionView>> options;
    // Looks at direct children alone and keeps their order, so the order of the nodes under
    // _options decides which view gets the easy, medium and hard album.
    for (const auto& child : _options->Children())
        if (auto option = child->GetComponent<ReactivationOptionView>())
            options.emplace_back(option);
    return options;
}

void AlbumReactivationPopup::OnAdded() {
    BgPopupBase::OnAdded();
    if (Bg::HasC())
        Bg::C().popups->SetModalAlpha(REACTIVATION_MODAL_ALPHA);
    Show(_infoContainer, false);
    Localise(_title, "reactivation view title txt");
    Localise(_bottomTitle, "reactivation view progress txt");
    Localise(_infoText1, "collectables info page 11 left txt");
    Localise(_infoText2, "collectables info page 11 center txt");
    Localise(_infoText3, "collectables info page 11 right txt");
    const auto albums = OptionAlbums(_albumModels);
    const auto options = Options();
    const auto self = engine::Ref<AlbumReactivationPopup>::From(*this);
    for (std::size_t i = 0; i < options.size(); ++i) {
        // A fourth option view in the template falls outside the bound, gets null and is hidden,
        // just like one whose difficulty has no album.
        const auto& album = i < OPTION_COUNT ? albums[i] : nullptr;
        options[i]->GetNode()->SetActive(album != nullptr);
        if (album)
            options[i]->Init(static_cast<int>(i), album, self);
    }
    const auto host = BgCollectiblesController::Current();
    const int days = host ? host->controller()->collectiblesModel()->reactivatedAlbumsMinDaysDelta : 0;
    // Without a plate the text's own node is shown or hidden instead.
    Show(_daysExtra ? _daysExtra : _daysExtraText->GetNode(), days >= 1);
    if (days >= 1) {
        // The English text goes in first, because Localise leaves it alone when the table has no
        // entry. For 3 days it reads "+3 Days".
        _daysExtraText->SetText(fmt::format("+{} Days", days));
        Localise(_daysExtraText, "reactivation view extra days txt", {TextModel::Token(std::to_string(days))});
    }
    SetTimerDisplay();
    // The stored id keeps a repeated OnAdded from subscribing a second time.
    if (host && !_refusedSubscription)
        _refusedSubscription = host->onReactivationRefused.Subscribe(*this, [this] { EnableOptions(); });
}

void AlbumReactivationPopup::OnRemoved() {
    BgPopupBase::OnRemoved();
    StopTimer();
}

void AlbumReactivationPopup::StopTimer() {
    // Clearing comes before the reset because other holders of the shared pointer could otherwise
    // leave the timer running.
    if (_timer)
        _timer->Clear();
    _timer.reset();
}

void AlbumReactivationPopup::SetTimerDisplay() {
    // Stops an earlier countdown first, so that a repeated call does not leave two timers updating
    // the text.
    StopTimer();
    if (!_albumModel)
        return;
    const auto left = _albumModel->endDate - DateUtils::UnixTimestamp();
    // A count of 0 would never end: an offer at its last second shows no countdown.
    if (left >= 1) {
        // The seconds left become the timer's tick count, capped before the cast to int:
        // 3000000000 seconds left would give 2147483647 ticks.
        _timer = Timer::Create(1, static_cast<int>(std::min<std::int64_t>(left, INT32_MAX)), {},
                               [this] { UpdateTimerText(); });
        _timer->TieTo(*this).Start();
    }
    // Fills the text at once instead of waiting for the first tick, and shows zero when no timer
    // was started for an offer that has ended.
    UpdateTimerText();
}

void AlbumReactivationPopup::UpdateTimerText() {
    // Works from the clock on each call instead of counting down, so a late tick does not make the
    // display drift; a past endDate gives 0.
    const std::int64_t left =
        _albumModel ? std::max<std::int64_t>(0, _albumModel->endDate - DateUtils::UnixTimestamp()) : 0;
    _timerText->SetText(Dates::ConvertToDDHHMMSS_Short(static_cast<float>(left)));
}

void AlbumReactivationPopup::SetAlbums(AlbumPtr albumModel, std::vector<AlbumPtr> albumModels) {
    _albumModel = std::move(albumModel);
    _albumModels = std::move(albumModels);
}

void AlbumReactivationPopup::OnOptionClick(AlbumPtr albumToReactivate) {
    // The options are disabled before the request goes out, so a second tap cannot send another
    // choice while the first is pending.
    for (const auto& option : Options())
        option->DisableButton();
    if (const auto host = BgCollectiblesController::Current(); host && _albumModel && albumToReactivate)
        host->ReactivateAlbum(_albumModel->id, albumToReactivate->id);
}

void AlbumReactivationPopup::EnableOptions() {
    for (const auto& option : Options())
        if (option->albumModel())
            option->EnableButton();
}

void AlbumReactivationPopup::OnInfoClick() {
    Show(_infoContainer, true);
}

void AlbumReactivationPopup::OnInfoCloseClick() {
    Show(_infoContainer, false);
}

void AlbumReactivationPopup::ClosePopup() {
    Close();
}

} // namespace zuviva
