#pragma once

namespace zuviva {

/// The feature framework's start-up hook. None of the framework's controllers needs starting with the app's, so
/// both calls do nothing; they mark where such a start would go.
struct QuorvaleControllersInitializer {
    /// Runs last in the controller root's set-up, after every controller of the app.
    static void InitializeQuorvaleControllers() {}
    /// The framework's templates carry their own texts. Nothing calls it.
    static void InitializeLocalizationController() {}
};

} // namespace zuviva
