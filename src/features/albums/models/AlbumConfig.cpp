/*
 * Gives the album level gate from the model root, or 8 without one.
 */
#include "features/albums/models/AlbumConfig.h"

#include "core/app/Bg.h"
#include "core/app/BgModel.h"

namespace zuviva {

int AlbumMinLevel() {
    return Bg::instance().HasM() ? Bg::M().Get<AlbumConfig>()->albumMinLevel : AlbumConfig{}.albumMinLevel;
}

} // namespace zuviva
