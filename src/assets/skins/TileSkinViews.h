#pragma once

#include "assets/skins/TileSkinMaterial.h"
#include "economy/goods/views/IGoodsView.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui

namespace zuviva {

struct LiveTile;
class PlayerModel;
class TileSkinsController;

/// A domino drawn in a skin on the interface: the face with its thickness, and the pips of both halves. It fills its
/// own rectangle, which is best 64 by 130 or a multiple. It can follow the shared live tile.
class TileSkinPicture : public engine::Component {
public:
    void Show(TileSkinMaterialPtr material, int head, int tail);
    /// Shows the live tile and keeps up with its changes.
    void Follow(std::shared_ptr<LiveTile> tile);
    const TileSkinMaterialPtr& Material() const { return _material; }
    int Head() const { return _head; }
    int Tail() const { return _tail; }

protected:
    void OnLateUpdate() override;

private:
    void Redraw();
    engine::Ref<engine::Node> Part(std::string name, glm::vec2 from, glm::vec2 to, const engine::Sprite& sprite);

    TileSkinMaterialPtr _material;
    int _head = 1;
    int _tail = 6;
    std::shared_ptr<LiveTile> _live;
    std::vector<engine::Ref<engine::Node>> _parts;
};

/// One cell of the skin grid: the skin's picture, a mark while it is picked, and a tap.
class TileSkinInventoryItem : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TileSkinInventoryItem>& description);

    void Initialize(TileSkinMaterialPtr material, int head, int tail, int skinId,
                    std::function<void(int)> clickCallback);
    void SetSelectionState(bool isSelected);
    bool IsSelected() const { return _selected; }
    int SkinId() const { return _skinId; }
    const TileSkinMaterialPtr& Material() const;
    void Click();

private:
    engine::Ref<TileSkinPicture> _image;
    engine::Ref<engine::Node> _selectionGlow;
    engine::Ref<engine::Node> _selectionChecker;
    std::function<void(int)> _clickCallback;
    int _skinId = 0;
    bool _selected = false;
};

/// The skin picker of the profile's tiles tab: every owned skin in a grid, a large preview of the live tile, and Save,
/// which asks the server to make the picked skin the favourite.
class TileSkinSelectionView : public engine::Component {
public:
    /// How long the owned skins are waited for when the player model does not have them yet.
    static constexpr float AvailableSkinsTimeout = 3;

    static void Describe(engine::ComponentDescription<TileSkinSelectionView>& description);

    /// The player's owned skins, each once, at its first place.
    static std::vector<int> AvailableSkins(const std::vector<int>& owned);

    void OnTileSkinSelected(int skinId);
    void OnSaveClicked();

    int SelectedTileSkinId() const { return _selectedTileSkinId; }
    int HeadPip() const { return _headPip; }
    int TailPip() const { return _tailPip; }
    bool IsLoading() const { return _loading; }
    bool IsSaveEnabled() const;
    const std::vector<engine::Ref<TileSkinInventoryItem>>& Items() const { return _tileSkinItems; }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    engine::Task<> SetUp();
    engine::Task<> EnsureAvailableSkins();
    engine::Task<> LoadSkinMaterial(int skinId);
    void DrawGrid();
    engine::Task<> ShowLivePreview();
    void SetSaveEnabled(bool enabled);
    bool Gone() const { return GetState() != State::Alive || _cancel.IsCanceled(); }

    std::string _inventoryTileSkinUiTemplate = "assets/skins/tile_skin_cell";
    engine::Ref<engine::Node> _skinListParent;
    engine::Ref<TileSkinPicture> _selectedSkinRawImage;
    engine::Ref<engine::ui::Button> _saveButton;
    engine::Ref<engine::Node> _loader;

    std::map<int, TileSkinMaterialPtr> _skinMaterials;
    std::vector<engine::Ref<TileSkinInventoryItem>> _tileSkinItems;
    std::shared_ptr<TileSkinsController> _skins;
    std::shared_ptr<PlayerModel> _player;
    std::shared_ptr<LiveTile> _liveTile;
    engine::CancellationSource _cancel;
    int _selectedTileSkinId = 0;
    int _headPip = 1;
    int _tailPip = 6;
    bool _loading = false;
};

/// A tile skin among goods, a prize or a purchase: the live tile, pips 1 and 6 unless a picker already shows it.
class TileSkinGoodView : public engine::Component, public IGoodsView {
public:
    static void Describe(engine::ComponentDescription<TileSkinGoodView>& description);

    void Initialize(int skinId);
    zuviva::GoodType GoodType() const override { return zuviva::GoodType::TileSkin; }
    void SetViewState(bool shouldEnable) override { SetGoodsEnabledState(GetNode(), shouldEnable); }

protected:
    void OnDestroyed() override;

private:
    engine::Task<> Show(int skinId);

    engine::Ref<TileSkinPicture> _tileRawImage;
    engine::CancellationSource _cancel;
};

void RegisterTileSkinViews();

} // namespace zuviva
