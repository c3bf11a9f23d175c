/*
 * Probes a web address in an endless loop and reports when the connection is lost or comes back.
 * `OnStart` launches the loop, `Change` stores the new state and tells the delegate, and
 * destroying the component cancels the loop through its token.
 */
#include "core/app/ConnectionMonitor.h"

#include <algorithm>
#include <memory>

#include "assets/web/WebRequests.h"
#include "core/app/Bg.h"
#include "engine/async/Waits.h"

namespace zuviva {

namespace {

// The slot holds a weak pointer, so it does not keep the component alive.
std::weak_ptr<ConnectionMonitor>& InstanceSlot() {
    static std::weak_ptr<ConnectionMonitor> instance;
    return instance;
}

std::string ProbeAddress(const std::string& url) {
    // An address that names no scheme gets plain HTTP.
    return url.contains("://") ? url : "http://" + url;
}

} // namespace

void ConnectionMonitor::Describe(engine::ComponentDescription<ConnectionMonitor>& description) {
    description.Field("monitorIntervalSec", &ConnectionMonitor::monitorIntervalSec)
        .Field("monitorUrl", &ConnectionMonitor::monitorUrl);
}

engine::Ref<ConnectionMonitor> ConnectionMonitor::Instance() {
    return engine::Ref<ConnectionMonitor>(InstanceSlot().lock());
}

void ConnectionMonitor::OnCreated() {
    // The first living monitor keeps the slot; a later one does not replace it, and `OnDestroyed`
    // clears the slot only for its holder.
    if (!InstanceSlot().lock())
        InstanceSlot() = std::static_pointer_cast<ConnectionMonitor>(SharedFromThis());
}

void ConnectionMonitor::OnStart() {
    std::ignore = Monitor();
}

void ConnectionMonitor::OnDestroyed() {
    if (InstanceSlot().lock().get() == this)
        InstanceSlot().reset();
}

void ConnectionMonitor::Change(bool nowConnected, std::string_view message) {
    // Set before the delegate runs, so a listener that reads `connected` sees the new state.
    connected = nowConnected;
    Bg::Report(message);
    if (ConnectionStateChangedDelegate)
        ConnectionStateChangedDelegate(nowConnected);
}

engine::Task<> ConnectionMonitor::Monitor() {
    auto token = DestroyToken();
    Bg::Report("Starting connection check...");
    for (;;) {
        auto request = engine::HttpRequest::Get(ProbeAddress(monitorUrl));
        const engine::HttpResponse response = co_await SendWebRequest(std::move(request), token);
        // Checked before the response, so a request cut short by destruction is not taken for a
        // lost connection.
        if (token.IsCanceled())
            co_return;
        // Only a change is announced: three failed probes in a row give one "Connection Lost".
        if (!response.IsSuccess() && connected)
            Change(false, "Connection Lost");
        else if (response.IsSuccess() && !connected)
            Change(true, "Connection resumed");
        // A negative interval is treated as 0.
        co_await engine::Delay(engine::Seconds(std::max(monitorIntervalSec, 0)), token);
    }
}

} // namespace zuviva
