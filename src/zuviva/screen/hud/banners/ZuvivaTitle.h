#pragma once

#include "engine/anim/clips/Clip.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/text/Text.h"

#include <array>
#include <string>
#include <utility>

namespace engine {
class ClipPlayer;
class RectTransform;
namespace ui {
class Image;
} // namespace ui
} // namespace engine

namespace zuviva {

/// The announcements of the match screen's title banner.
enum class TitleType {
    YourTurn = 0,
    OpponentTurn = 1,
    RoundWon = 2,
    RoundLost = 3,
    BoardBlocked = 4,
    TargetReached = 5,
    Spinner = 6,
    OutOfTime = 7,
    OpponentOutOfTime = 8,
    GameResigned = 9,
    OpponentResigned = 10,
    SuperTile = 11,
    SuperSpinner = 12,
};

/// One regular title's look, authored as a component of the title settings' node: the text, the colours of the
/// banner's base and glow, the text style standing for its font material, and the banner's height.
///
///     <TitleEntry type="YourTurn" text="YOUR TURN" baseColor="#2fa83c" glowColor="#7be05a" style="title" height="96"/>
class TitleEntry : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TitleEntry>& description);

    TitleType Type = TitleType::YourTurn;
    std::string TitleText;
    engine::Color BaseColor;
    engine::Color GlowColor;
    engine::ui::TextStyleKey FontMaterial;
    float Height = 0;
};

/// The contents of the regular titles: the `TitleEntry` components of one node, first match wins.
class TitleSettings {
public:
    explicit TitleSettings(engine::Ref<engine::Node> entries = {}) : _entries(std::move(entries)) {}
    /// Throws `std::out_of_range` for a type that has no entry.
    const TitleEntry& GetTitleContentByType(TitleType type) const;

private:
    engine::Ref<engine::Node> _entries;
};

/// The banner across the match screen that announces turns, round results, special tiles and why a match ended.
/// Regular titles share one banner filled from the settings; the spinner, super tile and super spinner titles have
/// banners and clips of their own.
class ZuvivaTitle : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<ZuvivaTitle>& description);

    /// Shows the title and completes when its banner is hidden again. A regular type without settings fails.
    engine::Task<> InitAndInstantiateTitle(TitleType titleType);
    /// Fills the regular banner from the settings.
    void SetTitle(TitleType titleType);

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    engine::Task<> EnableTitle(engine::Ref<engine::Node> banner, engine::ClipKey clip);

    engine::Ref<engine::Node> _settings;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Image> _titleBackground;
    engine::Ref<engine::ui::Image> _additiveBackground;
    engine::Ref<engine::Node> _regularTitle;
    engine::Ref<engine::Node> _spinnerTitle;
    engine::Ref<engine::Node> _superTileTitle;
    engine::Ref<engine::Node> _superSpinnerTileTitle;
    engine::ClipKey _regularTitleInAnimation;
    engine::ClipKey _spinnerTitleInAnimation;
    engine::ClipKey _superTileTitleInAnimatiom;
    engine::ClipKey _superSpinnerTileTitleInAnimatiom;
    engine::Ref<engine::ClipPlayer> _animation;
    glm::vec2 _titleSize{0};
};

} // namespace zuviva

namespace engine {
template <>
struct EnumNames<zuviva::TitleType> {
    static constexpr std::array values{
        std::pair{"YourTurn", zuviva::TitleType::YourTurn},
        std::pair{"OpponentTurn", zuviva::TitleType::OpponentTurn},
        std::pair{"RoundWon", zuviva::TitleType::RoundWon},
        std::pair{"RoundLost", zuviva::TitleType::RoundLost},
        std::pair{"BoardBlocked", zuviva::TitleType::BoardBlocked},
        std::pair{"TargetReached", zuviva::TitleType::TargetReached},
        std::pair{"Spinner", zuviva::TitleType::Spinner},
        std::pair{"OutOfTime", zuviva::TitleType::OutOfTime},
        std::pair{"OpponentOutOfTime", zuviva::TitleType::OpponentOutOfTime},
        std::pair{"GameResigned", zuviva::TitleType::GameResigned},
        std::pair{"OpponentResigned", zuviva::TitleType::OpponentResigned},
        std::pair{"SuperTile", zuviva::TitleType::SuperTile},
        std::pair{"SuperSpinner", zuviva::TitleType::SuperSpinner},
    };
};
} // namespace engine
