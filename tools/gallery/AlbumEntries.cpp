#include "tools/gallery/AlbumEntries.h"

#include "comms/models/albums/CollectiblesModel.h"
#include "engine/app/Application.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "features/albums/AlbumPanels.h"
#include "features/albums/CollectiblesView.h"
#include "features/albums/FooterButtons.h"

#include <array>

namespace zuviva::gallery {
namespace {

std::shared_ptr<CollectiblesAlbumModel> shownAlbum;

std::shared_ptr<CollectiblesAlbumModel> MakeAlbum(std::int64_t endsIn, std::int64_t postViewIn) {
    const std::int64_t now = engine::Time::UtcSeconds();
    auto album = std::make_shared<CollectiblesAlbumModel>();
    album->id = 1;
    album->albumName = "Harbour Treasures - Season 1";
    album->state = "I";
    album->clientDisplayOrder = 1;
    album->startDate = now - 20 * 24 * 3600;
    album->endDate = now + endsIn;
    album->postViewDate = now + postViewIn;
    album->starsThreshold = 20;
    album->disposedStars = 14;
    int cardId = 1;
    static const std::array<const char*, 3> SET_NAMES{"The Harbour", "The Lighthouse", "The Fish Market"};
    static const std::array<const char*, 5> CARD_NAMES{"Anchor", "Compass", "Gull", "Lantern", "Captain"};
    for (int s = 1; s <= 3; ++s) {
        auto set = std::make_shared<CollectiblesSetModel>();
        set->id = s;
        set->index = s - 1;
        set->setName = SET_NAMES.at(static_cast<std::size_t>(s - 1));
        // The first set is complete; the others are on their way.
        set->state = s == 1 ? "C" : "I";
        set->prizes->Coins.emplace_back(25'000 * s, 0);
        for (int c = 0; c < 5; ++c) {
            auto card = std::make_shared<CollectiblesCardModel>();
            card->id = cardId++;
            card->index = c;
            card->cardName = CARD_NAMES.at(static_cast<std::size_t>(c));
            card->rarity = c == 4 ? 6 : c + 1;
            card->counter = s == 1 || c < 4 - s ? 1 + (c == 0 ? 1 : 0) : 0;
            card->isNew = s == 2 && c == 1;
            set->setCards.push_back(card);
        }
        album->sets.push_back(set);
    }
    std::vector<CollectiblesAlbumModel::PackPtr> packs;
    for (int rarity : {2, 3}) {
        auto pack = std::make_shared<CollectiblesPackModel>();
        pack->PackId = 100 + rarity;
        pack->MaxRarity = rarity;
        packs.push_back(pack);
    }
    album->SetPacks(std::move(packs));
    return album;
}

} // namespace

void UseAlbum(std::int64_t endsIn, std::int64_t postViewIn) {
    shownAlbum = MakeAlbum(endsIn, endsIn > 0 ? endsIn + postViewIn : postViewIn);
    FooterButton_Collectibles::currentAlbum = [](bool includePostView) {
        return shownAlbum && (shownAlbum->IsActive() || (includePostView && shownAlbum->inPostView())) ? shownAlbum
                                                                                                       : nullptr;
    };
}

void UseNoAlbum() {
    shownAlbum.reset();
    FooterButton_Collectibles::currentAlbum = [](bool) { return std::shared_ptr<CollectiblesAlbumModel>(); };
}

engine::Ref<CollectiblesView> AlbumPopup(engine::Application& app) {
    if (!shownAlbum)
        UseAlbum(20 * 24 * 3600);
    auto layer = app.Library().Instantiate("gallery/bg_popup_layer");
    auto popup = app.Library().Instantiate("features/albums/album_popup", layer)->GetComponent<BgCollectiblesView>();
    popup->collectiblesView()->Init(shownAlbum, {});
    return popup->collectiblesView();
}

engine::Task<> OpenSetOnceShown(engine::Ref<CollectiblesView> view, std::shared_ptr<CollectiblesSetModel> set) {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (view)
        view->OpenSetView(std::move(set), false);
}

void AlbumSetPage(engine::Application& app, int setIndex) {
    UseAlbum(5 * 24 * 3600);
    // Its prize already claimed, the complete set shows no dialog over its page.
    shownAlbum->sets.front()->state = "A";
    std::ignore = OpenSetOnceShown(AlbumPopup(app), shownAlbum->sets.at(static_cast<std::size_t>(setIndex)));
}

void AlbumPrizeDialog(engine::Application& app, bool isSet) {
    UseAlbum(5 * 24 * 3600);
    auto view = AlbumPopup(app);
    view->AddCompletedPopup({.id = 1, .isSet = isSet, .prize = isSet ? 25'000 : 1'000'000});
    view->CheckForCompletedPopups();
}

void AlbumInfoPage(engine::Application& app, int page) {
    UseAlbum(5 * 24 * 3600);
    shownAlbum->sets.front()->state = "A";
    auto view = AlbumPopup(app);
    view->OnInfoClick();
    view->infoView()->SetPage(page);
}

} // namespace zuviva::gallery
