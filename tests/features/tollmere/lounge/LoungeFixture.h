#pragma once

#include "common/time/DateUtils.h"
#include "engine/anim/clips/ClipLibrary.h"
#include "engine/content/ContentSource.h"
#include "engine/scene/Node.h"
#include "engine/storage/ContentFolder.h"
#include "engine/ui/text/Text.h"
#include "features/tollmere/comms/TollmereCommands.h"
#include "features/tollmere/views/RegisterTollmereViews.h"
#include "tests/features/tollmere/TollmereFixture.h"
#include "ui/popups/base/CloseButton.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace zuviva {

/// The board's camera, its tiles and the roll button as the lounge's pieces see them, each call noted.
class StandInBoard final : public engine::Component, public ICameraView, public IBoardView, public IRollButton {
public:
    // Finishes at once and is not noted, so a shake neither delays a sequence nor appears in
    // `calls`.
    engine::Task<> DoShake(float, float) override { co_return; }
    void ReturnToAppropriateNormalCamera() override { calls.push_back("normal camera"); }
    engine::Ref<FeatureCameraBrain> MainCamera() const override { return {}; }
    engine::Task<> ChangeToCenterCamera(float duration, eCameraBlendStyle, CameraBlendCurve) override {
        // A duration of 0.5 is noted as "centre 0.5"; the blend style and curve are left out of
        // the note.
        return Step(fmt::format("centre {}", duration));
    }
    engine::Task<> ZoomToTarget(glm::vec3 position, float ratio, float duration, eCameraBlendStyle,
                                CameraBlendCurve) override {
        // Only the x of the target is written. Targets that differ just in y or z give the same
        // note, so tests should set them apart along x.
        return Step(fmt::format("zoom {} {} {}", position.x, ratio, duration));
    }
    engine::Task<> ReturnToPlayerFollowCam(float duration, eCameraBlendStyle, CameraBlendCurve) override {
        return Step(fmt::format("follow {}", duration));
    }
    engine::Ref<engine::Node> GetTile(int tileId) override {
        // An id outside the list gives an empty reference: with three tiles, 0 to 2 are found,
        // while -1 and 3 are not. The sign is tested before the cast, which would turn a negative
        // id into a huge index.
        return tileId >= 0 && tileId < static_cast<int>(tiles.size()) ? tiles[static_cast<std::size_t>(tileId)]
                                                                      : engine::Ref<engine::Node>();
    }
    int TilesAmount() override { return static_cast<int>(tiles.size()); }
    void OnTileSkip(int) override {}
    engine::Task<> OnTileLand(int, eTileType) override { co_return; }
    engine::Task<> TileGoodsActivationRoutine(int) override { co_return; }
    engine::Ref<engine::Animator> GetTileGoodsAnimator(int) override { return {}; }
    engine::Ref<engine::Node> transform() const override { return GetNode(); }
    void SetFtueHand(bool isActive) override { calls.push_back(isActive ? "hand on" : "hand off"); }

    // Filled by the test; until then the board reports no tiles.
    std::vector<engine::Ref<engine::Node>> tiles;
    std::vector<std::string> calls;

private:
    engine::Task<> Step(std::string call) {
        calls.push_back(std::move(call));
        co_await engine::NextFrame(DestroyToken());
    }
};

/// A lounge root for the pieces made from their templates, on a controller with a running plan.
class LoungeFixture : public TollmereFixture {
protected:
    void SetUp() override {
        TollmereFixture::SetUp();
        // The views are registered before the first template is instantiated, so that the
        // components named in it can be created.
        RegisterTollmereViews();
        // The lounge's close buttons lend themselves to the back key, as the app's popups do.
        engine::RegisterComponent<CloseButton>("CloseButton");
        clips = std::make_shared<engine::ClipLibrary>();
        clips->AddSource(std::make_shared<engine::FolderSource>(engine::ContentFolder().Path()));
        // The clip library is installed as a process-wide service, so it outlasts this test unless
        // TearDown replaces it.
        engine::Services::Install(clips);
        clips->Install(templates);
        lounge = engine::Node::Create("Lounge", canvas);
        lounge->AddComponent<engine::RectTransform>();
        // Lets the controller find the same root that the pieces are made under.
        controller->view = lounge;
    }

    void TearDown() override {
        // The base runs one more frame while it tears down, and pieces still alive in it can need
        // their clips. Only then is the library replaced by an empty one, so the next test does
        // not inherit this one's sources.
        TollmereFixture::TearDown();
        engine::Services::Install(std::make_shared<engine::ClipLibrary>());
    }

    /// The plan's progress: its states, tier of tiers, prison end and price, required roll and gems.
    struct Standing {
        std::string tierState = "I";
        std::string planState = "I";
        int tier = 1;
        int tiers = 4;
        // Zero is long past; a test that wants a running term passes Later() instead.
        std::int64_t prisonEnd = 0;
        int price = 50;
        int requiredRoll = 6;
        int gems = 20;
        int tile = 0;
        int bossDamage = 0;
    };
    void GivePlan(const Standing& standing) {
        // The plan is delivered before the progress, which is stored on the active plan. It began
        // 10 seconds ago and ends in 90061 seconds, which is one day, one hour, one minute and one
        // second, so each unit of a countdown has something to show. Braces are doubled because
        // fmt reads single ones as placeholders.
        controller->OnPlanMessageReceived(TollmereParser::ParsePlanCommand(
            Message(fmt::format("Q1{{0,1,{},{},5,{{{{lounge/a}}}},{{{{1,{{{{C,500,-1}}}}}},{{2,{{{{MR,2,-1}}}}}}}}}}",
                                DateUtils::UnixTimestamp() - 10, DateUtils::UnixTimestamp() + 90061))));
        std::string tiles;
        // Every tile gives 200 C except tile 21, which holds a BF good. This text goes in as an
        // argument, so its braces are not halved and "{{C,200,-1}}" stays a list of one good.
        for (int i = 0; i < BaseTollmereController::BOARD_TILES; ++i)
            tiles += std::string(i ? "," : "") + (i == 21 ? "{{BF,1,55}}" : "{{C,200,-1}}");
        // The arguments follow the message's order, not that of Standing: the plan's state comes
        // before the tier's, and as both are strings a swap would compile. The tier's prize grows
        // with the tier, so tier 2 offers 2000 coins against the plan's fixed 5000.
        controller->OnPlanProgressMessageReceived(TollmereParser::ParseProgressCommand(Message(fmt::format(
            "Q4{{0,{},{},{},5,{},{},{{{{C,5000,-1}}}},{{{{C,{},-1}}}},100,{},{},{},0,{},5,0,{{}},{},{{{}}},0}}",
            standing.planState, standing.tierState, standing.requiredRoll, standing.tile, standing.tier,
            1000 * standing.tier, standing.bossDamage, standing.prisonEnd, standing.price, standing.tiers,
            standing.gems, tiles))));
        // Drops any requests made while the plan was delivered, so that a test sees only those its
        // own steps cause.
        comms.sent.clear();
    }
    std::int64_t Later() const { return DateUtils::UnixTimestamp() + 3600; }

    engine::Ref<engine::Node> Make(std::string_view name) { return templates.Instantiate(name, lounge); }
    /// Binds every piece under the lounge, as the lounge does.
    void Bind() {
        // Every receiver gets the host before the first module gets its model, so a module can
        // already reach the feature when SetModel runs. Only pieces present now are bound; one
        // made later needs another Bind.
        for (const auto& receiver : lounge->GetComponentsInChildren<IBaseFeatureReceiver>(true))
            receiver->SetBaseFeature(host);
        for (const auto& module : lounge->GetComponentsInChildren<ITollmereLoungeModule>(true))
            module->SetModel(engine::Ref<ITollmereController>(controller));
    }
    std::string TextAt(std::string_view path) const {
        auto node = lounge->Find(path);
        auto text = node ? node->GetComponent<engine::ui::Text>() : engine::Ref<engine::ui::Text>();
        // A missing node and a node without text give the same answer, which names the path, so a
        // failed comparison tells where it looked.
        return text ? text->Value() : "<no text at " + std::string(path) + ">";
    }
    bool ActiveAt(std::string_view path) const {
        auto node = lounge->Find(path);
        // Parents count too: a node that is on under a hidden parent is not active. A path that
        // leads nowhere also gives false, so a false result does not prove that the piece exists.
        return node && node->ActiveInHierarchy();
    }

    /// The errors but those of goods views, which need the whole app, and of sounds, which need the skin.
    std::vector<std::string> ViewErrors() {
        // Works on a copy and leaves `errors` as it is. A line is dropped when it contains either
        // phrase anywhere, so a reworded message would start to show up here.
        std::vector<std::string> left;
        for (const auto& line : errors)
            if (line.find("needs a running app") == std::string::npos &&
                line.find("error: the feature has no skin") == std::string::npos)
                left.push_back(line);
        return left;
    }

    engine::Ref<engine::Node> lounge;
    std::shared_ptr<engine::ClipLibrary> clips;
};

} // namespace zuviva
