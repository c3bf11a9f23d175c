/*
 * Runs HTTP requests through one libcurl multi handle on a worker thread and delivers the results
 * on the thread that polls. Sending puts a shared transfer into a map and a start queue; the
 * worker starts it, gathers its reply and marks it done, and polling then hands the response to
 * the callback. The worker's mutex guards the map, the queues and the transfers. Polling and
 * cancelling only flag a transfer and queue its id, since the curl handles are left to the worker,
 * which closes them and erases the entry on its next pass.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include <curl/curl.h>

#include "engine/async/Backlog.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

} // namespace

/// One request on its way: written by the worker, read by `Poll` under the worker's lock.
struct Transfer {
    // Counted up from 1 by the client, in the order of sending.
    HttpClient::Id id = 0;
    HttpRequest request;
    HttpClient::Callback callback;
    HttpResponse response;
    // Non-null only while the worker has a curl handle for this request: null before the start,
    // and again once the handle is released.
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    // The encoded form. curl does not copy the data given as POSTFIELDS, so it has to live here
    // until the transfer ends.
    std::string form;
    std::size_t received = 0;
    std::size_t total = 0;
    // The byte count last passed to `onProgress`; the largest value stands for nothing reported
    // yet.
    std::size_t reportedReceived = static_cast<std::size_t>(-1);
    // Set by the first `Poll` that sees the request, on that call's clock.
    std::chrono::milliseconds deadline{0};
    /// The connection's port on this side, once it has one.
    int localPort = 0;
    bool started = false;
    bool done = false;
    // Set when the caller cancels, and also once the response or time-out has been taken for
    // delivery. Either way the entry is finished for the client and only waits for the worker to
    // erase it.
    bool cancelled = false;
    bool tooLarge = false;
};

// The thread, its curl handles and the state shared with the client. Where both locks are needed,
// the registry's is taken before a worker's; the opposite order could deadlock.
struct HttpClient::Worker {
    // Never destroyed: a client kept in a static, such as the services, goes after the other statics at exit.
    static std::mutex& RegistryMutex() {
        static auto* mutex = new std::mutex;
        return *mutex;
    }

    static std::vector<Worker*>& Registry() {
        static auto* workers = new std::vector<Worker*>;
        return *workers;
    }

    std::mutex mutex;
    /// Told when a request has ended on the worker.
    std::condition_variable ended;
    CURLM* multi = nullptr;
    std::thread thread;
    std::atomic<bool> stopping = false;
    Id nextId = 1;
    std::map<Id, std::shared_ptr<Transfer>> transfers;
    std::deque<std::shared_ptr<Transfer>> toStart;
    std::deque<Id> toRemove;

    /// A transfer given up on before its reply, until the worker has closed its connection: only then does the
    /// server see that nobody waits for the reply any more.
    struct Abandoned final : Backlog::Source {
        // Atomic because `Owes` reads it without the worker's lock.
        std::atomic<bool> owes = false;
        bool Owes() const override { return owes; }
    };
    std::shared_ptr<Abandoned> abandoned = std::make_shared<Abandoned>();

    /// Under the lock: the transfer leaves the list on the worker's next pass.
    void Remove(Id id, bool beforeItsReply) {
        toRemove.push_back(id);
        if (beforeItsReply)
            abandoned->owes = true;
    }

    Worker() {
        // A function's static is initialised once even when several clients are made at the same
        // time, and here that happens before the first multi handle exists.
        static CurlGlobal global;
        multi = curl_multi_init();
        Backlog::Add(abandoned);
        // Comes after the multi handle is made, because the new thread uses it at once.
        thread = std::thread([this] { Run(); });
        std::lock_guard lock(RegistryMutex());
        Registry().push_back(this);
    }

    ~Worker() {
        {
            // Leaving the registry comes first: `ListUnanswered` holds this lock for its whole
            // walk, so it cannot reach a worker that is being torn down.
            std::lock_guard lock(RegistryMutex());
            std::erase(Registry(), this);
        }
        // The flag is set before the wake-up, so the worker sees it as soon as its wait returns.
        // After the join no other thread uses the transfers, and they can be released without the
        // lock. Callbacks not yet delivered are dropped uncalled.
        stopping = true;
        curl_multi_wakeup(multi);
        thread.join();
        for (auto& [id, transfer] : transfers)
            Release(*transfer);
        curl_multi_cleanup(multi);
    }

    // Frees the easy handle before the header list and form that it refers to. The pointers are
    // cleared so that a second call does nothing and `Run` can tell that there is no handle left
    // to remove.
    static void Release(Transfer& transfer) {
        if (transfer.easy)
            curl_easy_cleanup(transfer.easy);
        if (transfer.headers)
            curl_slist_free_all(transfer.headers);
        if (transfer.mime)
            curl_mime_free(transfer.mime);
        transfer.easy = nullptr;
        transfer.headers = nullptr;
        transfer.mime = nullptr;
    }

    // curl calls this from within `curl_multi_perform`, so the worker's lock is already held.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // A body of exactly the limit is accepted: with a limit of 10 and 6 bytes held, 4 more
        // pass and 5 do not. Returning 0 makes curl fail the transfer, and the flag lets `Finish`
        // tell this from a network error.
        if (transfer.response.body.size() + bytes > transfer.request.maxResponseSize) {
            transfer.tooLarge = true;
            return 0;
        }
        transfer.response.body.append(data, bytes);
        transfer.received = transfer.response.body.size();
        curl_off_t length = -1;
        // curl reports -1 when the length is unknown, and `total` then stays 0.
        if (curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0)
            transfer.total = static_cast<std::size_t>(length);
        return bytes;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        std::string_view line(data, size * count);
        // Each status line begins a new reply, so headers of an interim one such as "100 Continue"
        // are dropped and those of the last remain.
        if (line.starts_with("HTTP/"))
            transfer.response.headers.clear();
        // "Content-Type: text/html\r\n" is stored as "Content-Type" and "text/html". Lines without
        // a colon, such as the blank one that ends the headers, are passed over.
        const auto colon = line.find(':');
        if (colon != std::string_view::npos) {
            auto value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
                value.remove_prefix(1);
            while (!value.empty() && (value.back() == '\r' || value.back() == '\n'))
                value.remove_suffix(1);
            transfer.response.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
        }
        return size * count;
    }

    void Start(Transfer& transfer) {
        const auto& request = transfer.request;
        transfer.easy = curl_easy_init();
        CURL* easy = transfer.easy;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        // An address with another scheme, such as "file", fails in curl and ends as a
        // NetworkError.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps curl from using signals for time-outs, which does not go well with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
        // Lets `Run` get from a finished curl handle back to its transfer.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        // curl keeps a pointer to this list and does not copy it, so the transfer holds it until
        // `Release`.
        for (const auto& [name, value] : request.headers)
            transfer.headers = curl_slist_append(transfer.headers, (name + ": " + value).c_str());
        if (transfer.headers)
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
        // Files take precedence over the form alone, and the form over `body`. The multipart calls
        // copy the names and contents they are given.
        if (!request.files.empty()) {
            transfer.mime = curl_mime_init(easy);
            for (const auto& [name, value] : request.form) {
                auto* part = curl_mime_addpart(transfer.mime);
                curl_mime_name(part, name.c_str());
                curl_mime_data(part, value.data(), value.size());
            }
            for (const auto& file : request.files) {
                auto* part = curl_mime_addpart(transfer.mime);
                curl_mime_name(part, file.field.c_str());
                curl_mime_filename(part, file.fileName.c_str());
                curl_mime_type(part, file.contentType.c_str());
                curl_mime_data(part, file.content.data(), file.content.size());
            }
            curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer.mime);
        } else if (!request.form.empty()) {
            transfer.form = EncodeQuery(request.form);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.form.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.form.size()));
        } else if (request.method != "GET" || !request.body.empty()) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        }
        // Setting a body already makes curl send a POST. For a method such as PUT this only
        // replaces the word in the request line.
        if (request.method != "GET" && request.method != "POST")
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_multi_add_handle(multi, easy);
    }

    // Settles the result and gives up the curl handles, but leaves the entry in the map for `Poll`
    // to deliver.
    void Finish(Transfer& transfer, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        transfer.response.status = static_cast<int>(status);
        // Asked before the curl code, because a body refused by `OnBody` also shows up there as a
        // write error.
        if (transfer.tooLarge) {
            transfer.response.result = HttpResponse::Result::TooLarge;
            transfer.response.error = "The reply is larger than " + std::to_string(transfer.request.maxResponseSize);
        } else if (code != CURLE_OK) {
            transfer.response.result = HttpResponse::Result::NetworkError;
            transfer.response.error = curl_easy_strerror(code);
        } else if (status >= 400) {
            transfer.response.result = HttpResponse::Result::HttpError;
            transfer.response.error = "HTTP status " + std::to_string(status);
        } else {
            transfer.response.result = HttpResponse::Result::Success;
        }
        curl_multi_remove_handle(multi, transfer.easy);
        Release(transfer);
        transfer.done = true;
    }

    void Run() {
        while (!stopping) {
            {
                // Held for the whole pass, including the curl callbacks, so other threads see a
                // transfer either before or after a pass but not halfway through one.
                std::lock_guard lock(mutex);
                // A request cancelled before this pass gets no curl handle, and the loop below
                // then simply erases it.
                for (auto& transfer : toStart)
                    if (!transfer->cancelled && !transfer->done)
                        Start(*transfer);
                toStart.clear();
                for (Id id : toRemove) {
                    auto found = transfers.find(id);
                    // An id can be queued twice, for instance when a request is cancelled just
                    // after it timed out.
                    if (found == transfers.end())
                        continue;
                    if (found->second->easy) {
                        curl_multi_remove_handle(multi, found->second->easy);
                        Release(*found->second);
                    }
                    transfers.erase(found);
                }
                toRemove.clear();
                // Cleared only after the handles are gone, and under the same lock as `Remove`, so
                // a request given up on later sets it again for the next pass.
                abandoned->owes = false;
                int running = 0;
                curl_multi_perform(multi, &running);
                int left = 0;
                bool finished = false;
                while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                    if (message->msg != CURLMSG_DONE)
                        continue;
                    Transfer* transfer = nullptr;
                    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
                    // The result code is passed by value because the message is no longer valid
                    // once `Finish` removes the handle.
                    Finish(*transfer, message->data.result);
                    finished = true;
                }
                if (finished)
                    ended.notify_all();
                for (auto& [id, transfer] : transfers)
                    if (transfer->easy) {
                        // Read on each pass while the handle exists; after that the transfer keeps
                        // the last port seen.
                        long port = 0;
                        curl_easy_getinfo(transfer->easy, CURLINFO_LOCAL_PORT, &port);
                        transfer->localPort = static_cast<int>(port);
                    }
            }
            // Waits without the lock so that other threads can get in, for at most 100 ms. A
            // wake-up sent just before this call is not lost: curl then returns from it at once.
            curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
    }
};

HttpClient::HttpClient() : _worker(std::make_unique<Worker>()) {}

// Defined here because the unique pointer needs the complete Worker type to destroy it.
HttpClient::~HttpClient() = default;

// Only queues the request. Its time-out does not run until the first `Poll` after this call.
HttpClient::Id HttpClient::Send(HttpRequest request, Callback callback) {
    auto transfer = std::make_shared<Transfer>();
    transfer->request = std::move(request);
    transfer->callback = std::move(callback);
    {
        std::lock_guard lock(_worker->mutex);
        transfer->id = _worker->nextId++;
        _worker->transfers.emplace(transfer->id, transfer);
        _worker->toStart.push_back(transfer);
    }
    curl_multi_wakeup(_worker->multi);
    return transfer->id;
}

void HttpClient::Cancel(Id id) {
    {
        std::lock_guard lock(_worker->mutex);
        auto found = _worker->transfers.find(id);
        if (found == _worker->transfers.end())
            return;
        found->second->cancelled = true;
        // Only a request still without its reply leaves a connection that somebody has to wait
        // for.
        _worker->Remove(id, !found->second->done);
    }
    curl_multi_wakeup(_worker->multi);
}

void HttpClient::Poll(std::chrono::milliseconds now) {
    struct Delivery {
        std::function<void()> call;
    };
    // Calls are gathered under the lock and made after it is released, so a callback can send or
    // cancel requests without deadlocking on the mutex.
    std::vector<Delivery> deliveries;
    {
        std::lock_guard lock(_worker->mutex);
        for (auto& [id, transfer] : _worker->transfers) {
            if (transfer->cancelled)
                continue;
            if (!transfer->started) {
                transfer->started = true;
                // With a first `Poll` at 1000 ms and a time-out of 60000 ms the deadline is 61000
                // ms, and a `Poll` at exactly 61000 ends the request.
                transfer->deadline = now + transfer->request.timeout;
            }
            // Reports the newest count once per `Poll`: three chunks that arrived since the last
            // one give a single call. It is queued before the response, so the last progress comes
            // first.
            if (transfer->request.onProgress && transfer->received != transfer->reportedReceived &&
                transfer->received > 0) {
                transfer->reportedReceived = transfer->received;
                deliveries.push_back({[progress = transfer->request.onProgress, received = transfer->received,
                                       total = transfer->total] { progress(received, total); }});
            }
            // A reply that is already complete is delivered even when the deadline has passed. A
            // time-out sends a fresh response with status 0, leaving out whatever part had
            // arrived.
            if (!transfer->done && now >= transfer->deadline) {
                transfer->cancelled = true;
                _worker->Remove(id, true);
                HttpResponse response;
                response.result = HttpResponse::Result::TimedOut;
                response.error = "No reply within " + std::to_string(transfer->request.timeout.count()) + " ms";
                deliveries.push_back({[callback = std::move(transfer->callback), response = std::move(response)] {
                    if (callback)
                        callback(response);
                }});
            } else if (transfer->done) {
                transfer->cancelled = true;
                _worker->Remove(id, false);
                deliveries.push_back(
                    {[callback = std::move(transfer->callback), response = std::move(transfer->response)] {
                        if (callback)
                            callback(response);
                    }});
            }
        }
    }
    if (!_worker->toRemove.empty())
        curl_multi_wakeup(_worker->multi);
    for (auto& delivery : deliveries) {
        // A callback that throws a standard exception is logged, and the remaining ones still run.
        try {
            delivery.call();
        } catch (const std::exception& error) {
            LogError("An HTTP callback failed: {}", error.what());
        }
    }
}

void HttpClient::ListUnanswered(std::vector<int>& ports) {
    ports.clear();
    std::lock_guard registry(Worker::RegistryMutex());
    for (Worker* worker : Worker::Registry()) {
        std::lock_guard lock(worker->mutex);
        for (const auto& [id, transfer] : worker->transfers)
            if (!transfer->done && !transfer->cancelled)
                ports.push_back(transfer->localPort);
    }
}

bool HttpClient::AwaitReplies(std::chrono::milliseconds limit,
                              const std::function<bool(std::string_view url)>& excused) const {
    std::unique_lock lock(_worker->mutex);
    // The wait gives the mutex up while it sleeps and holds it whenever the condition is tested.
    // Replies count from the moment the worker marks them done, before `Poll` has delivered them.
    return _worker->ended.wait_for(lock, limit, [&] {
        return std::ranges::none_of(_worker->transfers, [&](const auto& entry) {
            const Transfer& transfer = *entry.second;
            return !transfer.done && !transfer.cancelled && !(excused && excused(transfer.request.url));
        });
    });
}

std::size_t HttpClient::PendingCount() const {
    std::lock_guard lock(_worker->mutex);
    // A finished request counts until `Poll` takes it for delivery; entries that only wait to be
    // erased do not.
    return std::ranges::count_if(_worker->transfers, [](const auto& entry) { return !entry.second->cancelled; });
}

} // namespace engine
