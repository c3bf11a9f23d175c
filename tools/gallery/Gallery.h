#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Object.h"

namespace engine {
class Application;
class Node;
} // namespace engine

namespace zuviva {
class BgCometEffectsController;
class FlyGoodsToPlaceController;
class GoodsController;
} // namespace zuviva

namespace zuviva::gallery {

/// One picture of the gallery: a screen or popup set up with believable data.
struct Entry {
    std::string name;
    /// Builds the screen in a fresh app; the gallery then runs the frames it asks for and takes the picture.
    std::function<void(engine::Application&)> build;
    /// Seconds of simulated time to let entry clips and tweens finish.
    double settle = 1.0;
};

/// A file that the sandbox's content server serves, as the build made it; empty when there is none.
std::string SandboxFile(const std::string& source);

/// Every entry, in the order the gallery draws them.
std::vector<Entry> Entries();

/// The screens of the areas that a feature's pictures stand on, as the gallery sets them up.
struct Screens {
    /// The lobby with its rooms, for a player of that level.
    std::function<void(engine::Application&, int playerLevel)> lobby;
    /// The results of a won match, their final flow running.
    std::function<void(engine::Application&)> endGame;
};

/// A place beside the results that a feature fills, as the results popup asks for it: it puts the feature's view in
/// `container`, its button calling `leave`, and gives what moves it in or out.
using ResultsPlace =
    std::function<std::function<void()>(engine::Ref<engine::Node> container, std::function<void()> leave)>;

/// A feature's prizes in the row under the results' winnings: each in a copy of `prize` in `row`, and what takes them
/// away as the results close.
using ResultsPrizes =
    std::function<std::function<void()>(engine::Ref<engine::Node> row, engine::Ref<engine::Node> prize)>;

/// What one feature brings to the gallery. Each line FEATURE(Name) of the app's feature list has one, given by
/// `NameGallery()` in the feature's own gallery file, so that the gallery names no feature.
struct FeatureGallery {
    /// Adds the feature's pictures, in the order they are drawn.
    std::function<void(std::vector<Entry>&, const Screens&)> append;
    /// Drops what one of its entries set up, so that the next entry starts without it. None keeps nothing.
    std::function<void()> forget;
    /// Its banner beside the results, as its install offers the app's results. None shows none.
    ResultsPlace resultsBanner;
    /// Its panel beside the results. None shows none.
    ResultsPlace resultsPanel;
    /// Its prizes under the results' winnings, as a match that paid some shows them. None shows none.
    std::function<ResultsPrizes()> resultsPrizes;
    /// Makes `flights` fly the feature's own kinds of goods to the place they take when no button of theirs is on
    /// screen, such as a header of `goods`. None leaves those kinds where they are shown.
    std::function<void(const std::shared_ptr<FlyGoodsToPlaceController>& flights,
                       const std::shared_ptr<GoodsController>& goods)>
        flyGoods;
    /// Makes its small header that goods fly to among `headers`, slid in. None makes none.
    std::function<void(BgCometEffectsController& headers)> miniHeader;
};

/// Every feature's gallery, in the order of the app's feature list.
const std::vector<FeatureGallery>& FeatureGalleries();

} // namespace zuviva::gallery
