/*
 * Names the tracking answers and grants requests where no prompt exists.
 */
#include "platform/prompts/TrackingPermission.h"

#include "engine/async/TaskCompletionSource.h"

namespace zuviva {

std::string_view ToString(TrackingStatus status) {
    switch (status) {
    case TrackingStatus::NotDetermined:
        return "NOT_DETERMINED";
    case TrackingStatus::Restricted:
        return "RESTRICTED";
    case TrackingStatus::Denied:
        return "DENIED";
    case TrackingStatus::Authorised:
        break;
    }
    return "AUTHORISED";
}

engine::Task<TrackingStatus> NoTrackingPrompt::Request() {
    // Only the count changes: Status stays NotDetermined even after this grants Authorised, so
    // callers must use the returned answer.
    ++_requests;
    engine::TaskCompletionSource<TrackingStatus> answer;
    answer.SetResult(TrackingStatus::Authorised);
    return answer.GetTask();
}

} // namespace zuviva
