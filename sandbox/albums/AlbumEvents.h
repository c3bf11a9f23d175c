#pragma once

#include <cstdint>
#include <vector>

#include "engine/json/Json.h"

namespace sandbox::ims {

/// Event "29", which the app asks for when sets of an album are completed and raises when the album closes: a
/// message that celebrates the sets, with a way to the store.
engine::Json SetsCompletionEvents(std::int64_t albumId, const std::vector<std::int64_t>& setIds);
/// Event "30", asked for when a whole album is completed and raised when it closes: the album's own celebration.
engine::Json AlbumCompletionEvents(std::int64_t albumId);

} // namespace sandbox::ims
