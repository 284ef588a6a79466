/*
 * Runs HTTP requests side by side on one libcurl multi handle, driven by calls to `pump`. `send`
 * stores a transfer under a fresh id and starts it; `pump` moves the bytes and turns completed
 * transfers into replies. A reply, the time limit and a refused address all end in `finish`, which
 * takes the transfer out of the shared map before calling back, so `onDone` runs at most once.
 * Cancelling removes the entry without calling it.
 */
#include "platform/http.hpp"

#include "platform/loop.hpp"
#include "platform/timer.hpp"

#include <curl/curl.h>

#include <map>

namespace tamblor::platform {
namespace {

/// No reply or picture of ours comes near this; a server must not be able to fill the memory.
constexpr std::size_t MAX_BODY_BYTES = std::size_t(16) << 20;

using Callback = std::function<void(const HttpReply&)>;

CURLM* multi() {
    // The comma puts libcurl's global setup before the first handle, and the static runs both
    // once, on first use.
    static CURLM* const handle = (curl_global_init(CURL_GLOBAL_DEFAULT), curl_multi_init());
    return handle;
}

/// One request under way.
struct Transfer {
    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // The easy handle must leave the multi handle before it is cleaned up, and the form it refers
    // to is freed last. A refused address never got a handle, so there is nothing to release.
    ~Transfer() {
        if (easy) {
            curl_multi_remove_handle(multi(), easy);
            curl_easy_cleanup(easy);
            curl_mime_free(form);
        }
    }

    CURL* easy = nullptr;
    curl_mime* form = nullptr;
    // libcurl holds this string's address while the transfer runs; map nodes do not move, so it
    // stays valid.
    std::string body;
    Callback onDone;
    Timer limit;
};

/// By the order of sending. Never destroyed: static services cancel their requests at exit.
std::map<std::uint64_t, Transfer>& transfers() {
    static auto& all = *new std::map<std::uint64_t, Transfer>;
    return all;
}

// An id already finished or cancelled is ignored. The callback is moved out and the entry erased
// first, so the callback may send or cancel requests itself.
void finish(std::uint64_t id, const HttpReply& reply) {
    const auto found = transfers().find(id);
    if (found != transfers().end()) {
        const Callback onDone = std::move(found->second.onDone);
        transfers().erase(found);
        onDone(reply);
    }
}

std::size_t appendBody(char* bytes, std::size_t size, std::size_t count, void* body) {
    std::string& text = *static_cast<std::string*>(body);
    text.append(bytes, size * count);
    // Returning less than was offered makes libcurl abort the transfer with a write error. A body
    // of exactly the limit still passes.
    return text.size() <= MAX_BODY_BYTES ? size * count : 0;
}

void attachUpload(Transfer& transfer, const HttpRequest& request) {
    transfer.form = curl_mime_init(transfer.easy);
    const auto addPart = [&](const std::string& name, const std::string& content) {
        curl_mimepart* part = curl_mime_addpart(transfer.form);
        curl_mime_name(part, name.c_str());
        // The data is copied with its explicit length, so zero bytes in an upload survive.
        curl_mime_data(part, content.data(), content.size());
        return part;
    };
    for (const auto& [name, value] : request.fields) {
        addPart(name, value);
    }
    curl_mime_filename(addPart(request.upload->field, request.upload->content), request.upload->fileName.c_str());
    curl_easy_setopt(transfer.easy, CURLOPT_MIMEPOST, transfer.form);
}

void start(Transfer& transfer, const HttpRequest& request) {
    CURLM* const owner = multi();
    CURL* const easy = transfer.easy = curl_easy_init();
    std::string url = request.url;
    // An upload decides the form of the request whatever `method` says: the fields travel as parts
    // beside the file.
    if (request.upload) {
        attachUpload(transfer, request);
    } else if (request.method == HttpRequest::Method::Post) {
        // The copying option is needed because the encoded string dies at the end of this
        // statement.
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, encodeForm(request.fields).c_str());
    } else if (!request.fields.empty()) {
        url += (url.find('?') == std::string::npos ? "?" : "&") + encodeForm(request.fields);
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // On a reused connection that turns out dead, libcurl sends the request again, and a move would count twice.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    // Dropping a request must not wait for a name lookup that hangs.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.body);
    curl_multi_add_handle(owner, easy);
}

HttpReply replyOf(Transfer& transfer, CURLcode result) {
    if (result != CURLE_OK) {
        return {.error = curl_easy_strerror(result)};
    }
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    // A status outside 200 to 299 still hands over its body, but with an error: 404 gives "status
    // 404".
    return {int(status), std::move(transfer.body), status / 100 == 2 ? "" : "status " + std::to_string(status)};
}

} // namespace

bool Http::isWebAddress(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

Pending Http::send(const HttpRequest& request, Callback onDone) {
    static std::uint64_t sent = 0;
    // Ids are not reused, so a late cancel or timeout cannot hit a newer request.
    const std::uint64_t id = ++sent;
    Transfer& transfer = transfers()[id];
    transfer.onDone = std::move(onDone);
    if (isWebAddress(request.url)) {
        start(transfer, request);
        transfer.limit.startOnce(TIME_LIMIT_MS, [id] { finish(id, {.error = "no reply in time"}); });
    } else {
        Loop::post([id] { finish(id, {.error = "not an http or https address"}); });
    }
    // Taken out before it is destroyed: its callback may hold the handle of another request.
    return Pending([id] { const auto dropped = transfers().extract(id); });
}

int Http::pendingCount() {
    return static_cast<int>(transfers().size());
}

void Http::pump(int waitMs) {
    // With nothing pending this returns at once, whatever `waitMs` is.
    if (transfers().empty()) {
        return;
    }
    if (waitMs > 0) {
        curl_multi_poll(multi(), nullptr, 0, waitMs, nullptr);
    }
    int left = 0;
    curl_multi_perform(multi(), &left);
    while (const CURLMsg* message = curl_multi_info_read(multi(), &left)) {
        for (auto& [id, transfer] : transfers()) {
            if (transfer.easy == message->easy_handle) {
                // The captures copy the id and build the reply before `finish` erases the
                // transfer, which would take both the key and the body with it.
                Loop::guard([done = id, reply = replyOf(transfer, message->data.result)] { finish(done, reply); });
                // The erased entry has invalidated the loop's iterator, so the search must stop
                // here.
                break;
            }
        }
    }
}

void Http::cancelAll() {
    // Starts again from the first entry each time, since destroying one transfer may remove
    // others.
    while (!transfers().empty()) {
        const auto dropped = transfers().extract(transfers().begin());
    }
}

} // namespace tamblor::platform
