#pragma once

namespace zuviva {

/// The board world's pieces and the lounge's controls over it, by the names content gives them.
void RegisterTollmereBoard();

} // namespace zuviva
