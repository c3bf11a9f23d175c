#pragma once

namespace zuviva {

/// The test build's options panel as the cheats' replies see it: the panel's install adds it to the root as this
/// type, and a build without the panel has none.
class IOptionsPanel {
public:
    virtual ~IOptionsPanel() = default;
    /// Closes the panel, for a cheat that has been applied.
    virtual void CloseAfterCheat() = 0;
};

} // namespace zuviva
