#pragma once

namespace engine {
class Application;
}

namespace zuviva::gallery {

/// Takes the in-app messages' pictures and sheets from the sandbox's content, as its content server serves them.
void UseSandboxPictures();

/// The in-app message engine with three lobby banners, their pictures read from the sandbox's content. Call it before
/// the lobby is made.
void ImsLobbyBanners(engine::Application& app);
/// A coins offer first among the lobby's rotating banners and a free bonus in the footer's special place, both
/// bundles of the sandbox's content. Call it before the lobby is made.
void ImsBundleBanners(engine::Application& app);
/// A message popup whose picture opens the store, with its close button.
void ImsActionPopup(engine::Application& app);
/// An open-table popup with two of the lobby's tables; needs the lobby's rooms.
void ImsOpenTablePopup(engine::Application& app);
/// Drops the messages that an entry loaded, so that the next entry's lobby shows none of them.
void ForgetIms();

} // namespace zuviva::gallery
