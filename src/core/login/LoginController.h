#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comms/codec/MMessage.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/object/Object.h"

namespace zuviva {

/// Logs the player in over the open connection: sends "L1", waits for its reply to be applied, then runs the
/// after-login steps, the last of which resumes a match still running on the server.
class LoginController final : public engine::Object {
public:
    static constexpr std::string_view SECOND_DAY_LOGIN = "CL_FUNNEL_SECOND_DAY_LOGIN";

    /// Completes once the reply is applied and the after-login steps have run. There is no time-out: a login lost
    /// with the connection is answered through the login that the reconnection sends.
    engine::Task<> LoginRequest(bool isConnectedToFb);
    /// A re-login of a new user, rebuilding the lobby behind the preloader. Returns at once.
    void SwitchUser(bool isConnectedToFb);
    /// The login request of the current models; reads them and changes nothing.
    static MMessage CreateLogin(bool isConnectedToFacebook, const std::string& bonusCode);
    /// Whether a login has been sent whose reply has not arrived.
    bool IsLoginOutstanding() const { return _outstanding > 0; }
    /// A request that goes out after every login, unawaited and ahead of the lobby's rooms, so that what it brings
    /// comes with the lobby. Requests go out in the order they were added.
    void AddRequestAfterLogin(std::function<void()> request) { _requestsAfterLogin.push_back(std::move(request)); }

private:
    /// One login request; `done` settles when its after-login steps, or those of the login that took over, end.
    struct Login {
        engine::TaskCompletionSource<> done;
    };

    /// False, having done nothing further, once a later login has been sent: each reply to "L1" answers every
    /// login still waiting, and the after-login steps must run once.
    engine::Task<bool> HandleLoginSuccess(std::shared_ptr<const Login> login);
    engine::Task<> SwitchUserFlow(bool isConnectedToFb);
    bool IsLatest(const Login& login) const { return _latest.get() == &login; }

    int _outstanding = 0;
    std::shared_ptr<Login> _latest;
    std::vector<std::function<void()>> _requestsAfterLogin;
};

} // namespace zuviva
