#pragma once

#include "engine/async/Task.h"

#include <string_view>

namespace zuviva {

/// How a step of the store's review prompt ended.
enum class ReviewError { NoError = 0, StoreNotFound, NetworkError, InternalError };
std::string_view ToString(ReviewError error);

/// The store's own prompt that asks the player to rate the app, in its two steps.
class StoreReview {
public:
    virtual ~StoreReview() = default;
    /// Asks the store whether it can prompt now.
    virtual engine::Task<ReviewError> RequestReviewFlow() = 0;
    /// Shows the prompt that the request prepared.
    virtual engine::Task<ReviewError> LaunchReviewFlow() = 0;
};

/// The review prompt on a desktop: nothing shows, both steps succeed unless a test says otherwise.
class DesktopStoreReview final : public StoreReview {
public:
    engine::Task<ReviewError> RequestReviewFlow() override;
    engine::Task<ReviewError> LaunchReviewFlow() override;

    void FailRequests(ReviewError error) { _requestError = error; }
    void FailLaunches(ReviewError error) { _launchError = error; }
    int Requests() const { return _requests; }
    int Launches() const { return _launches; }

private:
    ReviewError _requestError = ReviewError::NoError;
    ReviewError _launchError = ReviewError::NoError;
    int _requests = 0;
    int _launches = 0;
};

} // namespace zuviva
