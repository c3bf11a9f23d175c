/*
 * Draws domino tiles in their skins and runs the screen where a player picks one. TileSkinPicture
 * builds child images for a material and two pip counts, either fixed through Show or copied from
 * a shared live tile that it checks at each late update. The selection view waits for the owned
 * skins, loads their materials, fills a grid of cells and then follows a live tile as its preview.
 * A tap changes the rendered material, and saving passes the choice to the controller. SetUp and
 * the preview check after their waits that the view is still there.
 */
#include "assets/skins/TileSkinViews.h"

#include "assets/skins/TileMaterialAsset.h"
#include "assets/skins/TileSkinsController.h"
#include "common/collections/RandomExtensions.h"
#include "comms/models/player/PlayerModel.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"

#include <algorithm>

namespace zuviva {
namespace {

// The face picture's layout, in design pixels of a 64 by 130 tile, y down: each half is 60 by 60.
constexpr glm::vec2 TileSize{64, 130};
// The halves meet at y 62: the head covers 2 to 62, the tail 62 to 122, and the last 8 pixels are
// left for the tile's thickness.
constexpr float HalfLeft = 2;
constexpr float HeadTop = 2;
constexpr float TailTop = 62;
constexpr float HalfSide = 60;
constexpr float DotRadius = 7.2F;

/// A rectangle of the tile, in design pixels with y down, as anchors of the picture's own rectangle.
std::pair<glm::vec2, glm::vec2> Anchors(glm::vec2 from, glm::vec2 to) {
    // Anchors run upwards from 0 to 1, so the lower edge of the rectangle gives the minimum. The
    // head half, (2, 2) to (62, 62), becomes about (0.031, 0.523) to (0.969, 0.985).
    return {{from.x / TileSize.x, 1 - to.y / TileSize.y}, {to.x / TileSize.x, 1 - from.y / TileSize.y}};
}

} // namespace

void TileSkinPicture::Show(TileSkinMaterialPtr material, int head, int tail) {
    // Without this, the next late update could find the old live tile different and draw over the
    // fixed look.
    _live.reset();
    _material = std::move(material);
    _head = head;
    _tail = tail;
    Redraw();
}

void TileSkinPicture::Follow(std::shared_ptr<LiveTile> tile) {
    _live = std::move(tile);
    // With no tile, the last look stays and is drawn again.
    if (_live) {
        _material = _live->material;
        _head = _live->head;
        _tail = _live->tail;
    }
    Redraw();
}

void TileSkinPicture::OnLateUpdate() {
    // Comparing with the copies taken in Follow avoids rebuilding the child nodes in frames where
    // nothing changed.
    if (_live && (_live->material != _material || _live->head != _head || _live->tail != _tail))
        Follow(_live);
}

engine::Ref<engine::Node> TileSkinPicture::Part(std::string name, glm::vec2 from, glm::vec2 to,
                                                const engine::Sprite& sprite) {
    auto node = engine::Node::Create(std::move(name), GetNode());
    auto rect = node->GetComponent<engine::RectTransform>();
    if (!rect)
        rect = node->AddComponent<engine::RectTransform>();
    const auto [min, max] = Anchors(from, to);
    rect->SetAnchors(min, max);
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    auto image = node->AddComponent<engine::ui::Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    _parts.push_back(node);
    return node;
}

void TileSkinPicture::Redraw() {
    for (const auto& part : _parts)
        if (part)
            part->DestroyAndDetach();
    _parts.clear();
    if (!_material || !_material->face)
        return;
    Part("Face", {0, 0}, TileSize, *_material->face);
    for (const auto& [pips, top] : {std::pair{_head, HeadTop}, std::pair{_tail, TailTop}}) {
        // The patterns cover 0 to 6 pips; any other count leaves that half of the face bare.
        if (pips < 0 || pips >= static_cast<int>(TILE_DOT_PATTERNS.size()))
            continue;
        if (const auto& half = _material->halves.at(pips)) {
            Part("Half", {HalfLeft, top}, {HalfLeft + HalfSide, top + HalfSide}, *half);
        } else if (_material->pip) {
            for (const glm::vec2 dot : TILE_DOT_PATTERNS.at(pips)) {
                // Each pattern has six places and the unused ones are (0, 0), so that value means
                // no dot. For a tail dot at (45, 45) the centre is (47, 107) and the picture spans
                // (39.8, 99.8) to (54.2, 114.2).
                if (dot == glm::vec2(0))
                    continue;
                const glm::vec2 centre{HalfLeft + dot.x, top + dot.y};
                Part("Pip", centre - DotRadius, centre + DotRadius, *_material->pip);
            }
        }
    }
}

void TileSkinInventoryItem::Describe(engine::ComponentDescription<TileSkinInventoryItem>& description) {
    description.Required("_image", &TileSkinInventoryItem::_image)
        .Required("_selectionGlow", &TileSkinInventoryItem::_selectionGlow)
        .Required("_selectionChecker", &TileSkinInventoryItem::_selectionChecker)
        .Action("Click", &TileSkinInventoryItem::Click);
}

void TileSkinInventoryItem::Initialize(TileSkinMaterialPtr material, int head, int tail, int skinId,
                                       std::function<void(int)> clickCallback) {
    _image->Show(std::move(material), head, tail);
    _skinId = skinId;
    _clickCallback = std::move(clickCallback);
}

const TileSkinMaterialPtr& TileSkinInventoryItem::Material() const {
    return _image->Material();
}

void TileSkinInventoryItem::SetSelectionState(bool isSelected) {
    _selected = isSelected;
    _selectionChecker->SetActive(isSelected);
    _selectionGlow->SetActive(isSelected);
}

void TileSkinInventoryItem::Click() {
    if (_clickCallback)
        _clickCallback(_skinId);
}

void TileSkinSelectionView::Describe(engine::ComponentDescription<TileSkinSelectionView>& description) {
    description.Field("_inventoryTileSkinUiTemplate", &TileSkinSelectionView::_inventoryTileSkinUiTemplate)
        .Required("_skinListParent", &TileSkinSelectionView::_skinListParent)
        .Required("_selectedSkinRawImage", &TileSkinSelectionView::_selectedSkinRawImage)
        .Required("_saveButton", &TileSkinSelectionView::_saveButton)
        .Field("_loader", &TileSkinSelectionView::_loader)
        .Action("OnSaveClicked", &TileSkinSelectionView::OnSaveClicked);
}

std::vector<int> TileSkinSelectionView::AvailableSkins(const std::vector<int>& owned) {
    std::vector<int> skins;
    // Keeps the first of each id in the given order: 3, 1, 3, 2 gives 3, 1, 2. A repeated id would
    // otherwise be loaded twice and get two cells.
    for (int id : owned)
        if (std::ranges::find(skins, id) == skins.end())
            skins.push_back(id);
    return skins;
}

void TileSkinSelectionView::SetSaveEnabled(bool enabled) {
    _saveButton->SetInteractable(enabled);
    // A caption on the grey look of a button that takes no taps is drawn at half strength.
    if (auto label = _saveButton->GetNode()->GetComponentInChildren<engine::ui::Text>()) {
        auto colour = label->GetColor();
        colour.a = enabled ? 1.0f : 0.5f;
        label->SetColor(colour);
    }
}

void TileSkinSelectionView::OnStart() {
    std::mt19937 random(RandomExtensions::NewSeed());
    _headPip = std::uniform_int_distribution(1, 6)(random);
    // The tail starts at the head's count, so a head of 4 gives a tail of 4, 5 or 6, and neither
    // half is blank. The cells and the preview share these two numbers.
    _tailPip = std::uniform_int_distribution(_headPip, 6)(random);
    SetSaveEnabled(false);
    if (auto skins = TileSkinsController::Current())
        _skins = std::static_pointer_cast<TileSkinsController>(skins->SharedFromThis());
    _player = _skins ? _skins->Player() : nullptr;
    if (!_skins || !_player) {
        engine::LogError("No tile skins to pick from");
        return;
    }
    std::ignore = SetUp();
}

void TileSkinSelectionView::OnDestroyed() {
    _cancel.Cancel();
}

bool TileSkinSelectionView::IsSaveEnabled() const {
    return _saveButton && _saveButton->Interactable();
}

engine::Task<> TileSkinSelectionView::SetUp() {
    // While this is set, OnTileSkinSelected ignores taps.
    _loading = true;
    if (_loader)
        _loader->SetActive(true);
    co_await EnsureAvailableSkins();
    if (Gone())
        co_return;
    std::vector<engine::Task<>> loads;
    for (int id : AvailableSkins(_player->AvailableTileSkins))
        loads.push_back(LoadSkinMaterial(id));
    // The tasks are all created before the first is awaited, so one load need not wait for another
    // to be asked for.
    for (auto& load : loads)
        co_await load;
    if (Gone())
        co_return;
    if (_loader)
        _loader->SetActive(false);
    _loading = false;
    DrawGrid();
    co_await ShowLivePreview();
}

engine::Task<> TileSkinSelectionView::EnsureAvailableSkins() {
    if (_player->IsTileSkinsDataAvailable)
        co_return;
    auto arrived = std::make_shared<bool>(false);
    // Subscribed before the request goes out, so a reply that comes at once is not missed. The
    // flag is shared because the handler may outlast this coroutine.
    _skins->AvailableSkinsArrived.Subscribe(*this, [arrived] { *arrived = true; });
    if (!_skins->RequestAvailableSkins()) {
        engine::LogWarning("Could not load available tile skins");
        co_return;
    }
    auto timedOut = std::make_shared<bool>(false);
    // The flag and token are parameters, not captures: a coroutine keeps its parameters in its
    // frame, while captures would die with the temporary lambda at the end of this statement.
    std::ignore = [](std::shared_ptr<bool> flag, engine::CancellationToken token) static -> engine::Task<> {
        co_await engine::Delay(engine::Seconds(AvailableSkinsTimeout), token);
        *flag = true;
    }(timedOut, _cancel.Token());
    // A timeout is no error here: set-up goes on with whatever skins the player model holds.
    co_await engine::Until([arrived, timedOut] { return *arrived || *timedOut; }, _cancel.Token());
}

engine::Task<> TileSkinSelectionView::LoadSkinMaterial(int skinId) {
    auto material = co_await _skins->TryGetTileSkinMaterial(skinId);
    // The selected skin falls back to the default look so that it keeps its cell; another skin
    // that fails is stored as null, and DrawGrid leaves it out.
    if (!material && skinId == _player->SelectedTileSkinId())
        material = _skins->BuiltInMaterials().defaultMaterial;
    _skinMaterials[skinId] = std::move(material);
}

void TileSkinSelectionView::DrawGrid() {
    auto* app = engine::Application::Current();
    if (!app)
        return;
    _tileSkinItems.clear();
    const int selected = _player->SelectedTileSkinId();
    for (int id : AvailableSkins(_player->AvailableTileSkins)) {
        const auto found = _skinMaterials.find(id);
        if (found == _skinMaterials.end() || !found->second)
            continue;
        auto node = app->Library().Instantiate(_inventoryTileSkinUiTemplate, _skinListParent);
        auto item = node ? node->GetComponentInChildren<TileSkinInventoryItem>() : nullptr;
        if (!item) {
            // Stops instead of moving on, as the next cells would use the same template.
            engine::LogError("The skin cell template {} has no cell", _inventoryTileSkinUiTemplate);
            return;
        }
        item->Initialize(found->second, _headPip, _tailPip, id, [this](int skinId) { OnTileSkinSelected(skinId); });
        item->SetSelectionState(id == selected);
        _tileSkinItems.push_back(item);
    }
}

engine::Task<> TileSkinSelectionView::ShowLivePreview() {
    // Set before the wait, so that a tap made meanwhile is not overwritten when the tile arrives.
    _selectedTileSkinId = _player->SelectedTileSkinId();
    auto tile = co_await _skins->GetTextureForTileWithSkinId(_selectedTileSkinId, _cancel.Token(), _headPip, _tailPip);
    if (Gone())
        co_return;
    _liveTile = tile;
    _selectedSkinRawImage->Follow(tile);
}

void TileSkinSelectionView::OnTileSkinSelected(int skinId) {
    if (_loading)
        return;
    // The preview picture is not touched here: it follows the live tile and redraws once that
    // tile's material changes.
    if (const auto found = _skinMaterials.find(skinId); found != _skinMaterials.end())
        _skins->ChangeCurrentlyRenderedTileMaterial(found->second);
    for (const auto& item : _tileSkinItems)
        if (item)
            item->SetSelectionState(item->SkinId() == skinId);
    _selectedTileSkinId = skinId;
    // With skin 5 as the player's selected one, tapping 7 enables the button and tapping 5 again
    // disables it.
    SetSaveEnabled(skinId != _player->SelectedTileSkinId());
}

void TileSkinSelectionView::OnSaveClicked() {
    // Saving disables the button, so a second click ends here. SetFavoredTileSkinIdCommand stores
    // the new selection once the server accepts it.
    if (!_saveButton->Interactable())
        return;
    _skins->SetTileSkinAsFavorite(_selectedTileSkinId);
    SetSaveEnabled(false);
}

void TileSkinGoodView::Describe(engine::ComponentDescription<TileSkinGoodView>& description) {
    description.Required("_tileRawImage", &TileSkinGoodView::_tileRawImage);
}

void TileSkinGoodView::Initialize(int skinId) {
    std::ignore = Show(skinId);
}

engine::Task<> TileSkinGoodView::Show(int skinId) {
    auto skins = TileSkinsController::Current();
    if (!skins)
        co_return;
    auto tile = co_await skins->GetTextureForTileWithSkinId(skinId, _cancel.Token(), 1, 6);
    // The view may have been destroyed during the wait, so its state is checked before its picture
    // is used.
    if (GetState() == State::Alive && _tileRawImage)
        _tileRawImage->Follow(std::move(tile));
}

void TileSkinGoodView::OnDestroyed() {
    _cancel.Cancel();
}

void RegisterTileSkinViews() {
    RegisterTileMaterials();
    engine::RegisterComponent<TileSkinPicture>("TileSkinPicture");
    engine::RegisterComponent<TileSkinInventoryItem>("TileSkinInventoryItem");
    engine::RegisterComponent<TileSkinSelectionView>("TileSkinSelectionView");
    engine::RegisterComponent<TileSkinGoodView>("TileSkinGoodView");
}

} // namespace zuviva
