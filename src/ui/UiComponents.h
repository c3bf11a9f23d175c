#pragma once

namespace zuviva {

/// Makes the app's UI kit known to content: text fields, multi-images, badges, spinners, bars and the safe area.
void RegisterUiComponents();

} // namespace zuviva
