/*
 * Answers both steps of the review prompt at once with results set beforehand, NoError by default,
 * and counts the calls.
 */
#include "platform/prompts/StoreReview.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/log/Log.h"

namespace zuviva {
namespace {

// The result is set before the task is handed out, so the caller receives one that is already
// complete.
engine::Task<ReviewError> Answer(ReviewError error) {
    engine::TaskCompletionSource<ReviewError> answer;
    answer.SetResult(error);
    return answer.GetTask();
}

} // namespace

std::string_view ToString(ReviewError error) {
    switch (error) {
    case ReviewError::NoError:
        return "NoError";
    case ReviewError::StoreNotFound:
        return "StoreNotFound";
    case ReviewError::NetworkError:
        return "NetworkError";
    case ReviewError::InternalError:
        break;
    }
    return "InternalError";
}

engine::Task<ReviewError> DesktopStoreReview::RequestReviewFlow() {
    // Requests that are set to fail count as well.
    ++_requests;
    return Answer(_requestError);
}

engine::Task<ReviewError> DesktopStoreReview::LaunchReviewFlow() {
    ++_launches;
    if (_launchError == ReviewError::NoError)
        engine::LogInfo("The store's review prompt would show now");
    return Answer(_launchError);
}

} // namespace zuviva
