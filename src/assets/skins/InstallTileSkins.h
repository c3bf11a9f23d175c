#pragma once

namespace zuviva {

class BgController;

/// The selected tile skin that every tile wears, the skins won with goods, and the skins' commands.
void InstallTileSkins(BgController& root);

} // namespace zuviva
