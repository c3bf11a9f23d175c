/*
 * Shows one announcement at a time by switching on a banner node, playing its clip and switching
 * the node off again. InitAndInstantiateTitle picks the banner; a regular title first goes through
 * SetTitle, which looks its entry up in the settings and writes text, style, colours and height
 * into the shared banner. EnableTitle then does the showing and waiting for every kind. OnStart
 * has to run before the first regular title, because it reads the banner width that SetTitle
 * keeps.
 */
#include "zuviva/screen/hud/banners/ZuvivaTitle.h"

#include "engine/anim/clips/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "zuviva/screen/hud/HudEffects.h"

#include <stdexcept>

namespace zuviva {

void TitleEntry::Describe(engine::ComponentDescription<TitleEntry>& description) {
    description.Required("type", &TitleEntry::Type)
        .Required("text", &TitleEntry::TitleText)
        .Field("baseColor", &TitleEntry::BaseColor)
        .Field("glowColor", &TitleEntry::GlowColor)
        .Required("style", &TitleEntry::FontMaterial)
        .Required("height", &TitleEntry::Height);
}

const TitleEntry& TitleSettings::GetTitleContentByType(TitleType type) const {
    if (_entries) {
        for (const auto& entry : _entries->GetComponents<TitleEntry>())
            if (entry->Type == type)
                return *entry;
    }
    // Reached both when no entry matches and when there is no settings node at all.
    throw std::out_of_range("no title settings for title type " + std::to_string(static_cast<int>(type)));
}

void ZuvivaTitle::Describe(engine::ComponentDescription<ZuvivaTitle>& description) {
    description.Required("_settings", &ZuvivaTitle::_settings)
        .Required("_titleText", &ZuvivaTitle::_titleText)
        .Required("_titleBackground", &ZuvivaTitle::_titleBackground)
        .Required("_additiveBackground", &ZuvivaTitle::_additiveBackground)
        .Required("_regularTitle", &ZuvivaTitle::_regularTitle)
        .Required("_spinnerTitle", &ZuvivaTitle::_spinnerTitle)
        .Required("_superTileTitle", &ZuvivaTitle::_superTileTitle)
        .Required("_superSpinnerTileTitle", &ZuvivaTitle::_superSpinnerTileTitle)
        .Field("_regularTitleInAnimation", &ZuvivaTitle::_regularTitleInAnimation)
        .Field("_spinnerTitleInAnimation", &ZuvivaTitle::_spinnerTitleInAnimation)
        .Field("_superTileTitleInAnimatiom", &ZuvivaTitle::_superTileTitleInAnimatiom)
        .Field("_superSpinnerTileTitleInAnimatiom", &ZuvivaTitle::_superSpinnerTileTitleInAnimatiom);
}

void ZuvivaTitle::OnCreated() {
    _animation = GetNode()->GetComponent<engine::ClipPlayer>();
}

void ZuvivaTitle::OnStart() {
    // The super spinner banner is hidden by its template.
    for (const auto& banner : {_regularTitle, _spinnerTitle, _superTileTitle})
        if (banner)
            banner->SetActive(false);
    // Only the width lasts from here; SetTitle overwrites the height. With a background 800 wide
    // and an entry of height 96, the banner becomes 800 by 96.
    if (auto rect = _titleBackground ? _titleBackground->GetNode()->GetComponent<engine::RectTransform>() : nullptr)
        _titleSize = rect->SizeDelta();
}

engine::Task<> ZuvivaTitle::InitAndInstantiateTitle(TitleType titleType) {
    switch (titleType) {
    case TitleType::SuperSpinner:
        co_await EnableTitle(_superSpinnerTileTitle, _superSpinnerTileTitleInAnimatiom);
        break;
    case TitleType::SuperTile:
        co_await EnableTitle(_superTileTitle, _superTileTitleInAnimatiom);
        break;
    case TitleType::Spinner:
        co_await EnableTitle(_spinnerTitle, _spinnerTitleInAnimation);
        break;
    // The types not named above share the regular banner, so each of them needs an entry in the
    // settings, while the three special ones need none.
    default:
        // Filled before the banner is switched on, so the previous title's text never shows. A
        // missing entry throws here, with the banner still hidden.
        SetTitle(titleType);
        co_await EnableTitle(_regularTitle, _regularTitleInAnimation);
        break;
    }
}

void ZuvivaTitle::SetTitle(TitleType titleType) {
    // The TitleSettings object is a temporary, but the entry belongs to the settings node, so the
    // reference outlives this line.
    const auto& content = TitleSettings(_settings).GetTitleContentByType(titleType);
    _titleText->SetText(content.TitleText);
    _titleText->SetStyle(content.FontMaterial.name);
    _titleBackground->SetColor({content.BaseColor.r, content.BaseColor.g, content.BaseColor.b, content.BaseColor.a});
    _additiveBackground->SetColor({content.GlowColor.r, content.GlowColor.g, content.GlowColor.b, content.GlowColor.a});
    _titleSize.y = content.Height;
    if (auto rect = _titleBackground->GetNode()->GetComponent<engine::RectTransform>())
        rect->SetSizeDelta(_titleSize);
}

// Takes both arguments by value, so the coroutine keeps its own copies across the wait.
engine::Task<> ZuvivaTitle::EnableTitle(engine::Ref<engine::Node> banner, engine::ClipKey clip) {
    banner->SetActive(true);
    co_await HudClips::Play(_animation, clip);
    // Checked again because the banner may have been destroyed while the clip played.
    if (banner)
        banner->SetActive(false);
}

} // namespace zuviva
