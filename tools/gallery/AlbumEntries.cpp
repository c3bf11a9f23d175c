#include "tools/gallery/AlbumEntries.h"

#include "comms/models/albums/CollectiblesModel.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "features/albums/CollectiblesView.h"
#include "features/albums/FooterButtons.h"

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
    for (int s = 1; s <= 3; ++s) {
        auto set = std::make_shared<CollectiblesSetModel>();
        set->id = s;
        set->index = s - 1;
        set->state = "I";
        for (int c = 0; c < 4; ++c) {
            auto card = std::make_shared<CollectiblesCardModel>();
            card->id = cardId++;
            card->index = c;
            card->rarity = c + 1;
            card->counter = c < 4 - s ? 1 : 0;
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

void AlbumPopup(engine::Application& app) {
    if (!shownAlbum)
        UseAlbum(20 * 24 * 3600);
    auto layer = app.Library().Instantiate("gallery/bg_popup_layer");
    auto popup = app.Library().Instantiate("features/albums/album_popup", layer)->GetComponent<BgCollectiblesView>();
    popup->collectiblesView()->Init(shownAlbum, {});
}

} // namespace zuviva::gallery
