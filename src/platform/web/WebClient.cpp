/*
 * Runs HTTP transfers on one libcurl multi handle. start sets up an easy handle and files its
 * Transfer in the map; poll drives them all, and finish copies each outcome into the caller's
 * WebDownload and frees the handle. Bodies gather in the Transfer, so a download shows its text
 * only once it is done.
 */
#include "platform/web/WebClient.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <chrono>
#include <curl/curl.h>
#include <map>
#include <mutex>

namespace wb {

namespace {

constexpr long kConnectTimeoutSeconds = 20; // the caller keeps its own limit on top, in game time

// libcurl's global setup has to come before its other calls and is wanted once per process,
// however many clients are made.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What curl writes into while a transfer runs. The weak pointer lets the caller drop the download
// without leaving a dangling reference here.
struct Transfer {
    CURL* easy = nullptr;
    std::weak_ptr<WebDownload> download;
    std::string body;
    bool tooLarge = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so the body never grows past the limit.
    if (t->body.size() + n > WebClient::kMaxBodyBytes) {
        t->tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

} // namespace

struct WebClient::Impl {
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;

    void finish(CURL* easy, CURLcode code) {
        auto it = transfers.find(easy);
        if (it == transfers.end()) return;
        Transfer& t = *it->second;
        // When nobody holds the download any more, the result is discarded and only the handle is
        // cleaned up.
        if (auto d = t.download.lock()) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            d->status_ = status;
            // Comes before the curl code, because stopping in onBody also ends the transfer with a
            // write error, whose message would hide the real cause.
            if (t.tooLarge)
                d->error_ = "answer too large";
            else if (code != CURLE_OK)
                d->error_ = curl_easy_strerror(code);
            else if (status >= 400)
                d->error_ = "HTTP/1.1 " + std::to_string(status);
            else
                d->text_ = std::move(t.body);
            // Set for every outcome, after the error or text is in place.
            d->done_ = true;
        }
        // The handle leaves the multi before it is freed, and the Transfer goes last because curl
        // holds a pointer to it.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        transfers.erase(it);
    }
};

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {
    initCurlOnce();
    impl_->multi = curl_multi_init();
}

WebClient::~WebClient() {
    // Transfers still running are ended here, each easy handle before the multi they share.
    for (auto& [easy, t] : impl_->transfers) {
        curl_multi_remove_handle(impl_->multi, easy);
        curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(impl_->multi);
}

std::shared_ptr<WebDownload> WebClient::get(const std::string& url) {
    return start(url, nullptr);
}

std::shared_ptr<WebDownload>
WebClient::postForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string form;
    auto escaped = [](const std::string& text) {
        char* e = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
        std::string out = e ? e : "";
        curl_free(e);
        return out;
    };
    // The fields (a, "x y") and (b, "1") become "a=x%20y&b=1"; escaping keeps an & or = inside a
    // value from splitting it.
    for (const auto& [name, value] : fields)
        form += (form.empty() ? "" : "&") + escaped(name) + "=" + escaped(value);
    return start(url, &form);
}

std::shared_ptr<WebDownload> WebClient::start(const std::string& url, const std::string* form) {
    auto download = std::make_shared<WebDownload>();
    CURL* easy = curl_easy_init();
    // The caller still gets a download, already done and with an error, so it needs no null check.
    if (!easy) {
        download->error_ = "cannot start a transfer";
        download->done_ = true;
        return download;
    }
    auto t = std::make_unique<Transfer>();
    t->easy = easy;
    t->download = download;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBody);
    // This address stays good when the Transfer moves into the map, since only the owning pointer
    // moves.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // Only the web: no file:// or other schemes, and no redirect to another origin.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    if (form) {
        // The size has to be set before the copy, which reads that many bytes. Copying matters
        // because the form is a local of postForm and is gone before the transfer runs.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(form->size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, form->c_str());
    }
    curl_multi_add_handle(impl_->multi, easy);
    impl_->transfers.emplace(easy, std::move(t));
    return download;
}

std::size_t WebClient::inFlight() const {
    return impl_->transfers.size();
}

void WebClient::poll() {
    if (impl_->transfers.empty()) return;
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::milliseconds(pollWaitMs_);
    for (;;) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        bool finished = false;
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left))
            if (msg->msg == CURLMSG_DONE) {
                // Both values are read from msg before finish removes the handle, after which msg
                // is no longer valid.
                impl_->finish(msg->easy_handle, msg->data.result);
                finished = true;
            }
        const auto now = Clock::now();
        // With a wait of 0 the deadline has already come, so poll makes one pass and returns.
        if (finished || running == 0 || now >= until) return;
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
        // At least 1 ms, since a remainder under a millisecond rounds down to 0 and would make the
        // loop spin.
        curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(std::max<long long>(1, wait)), nullptr);
    }
}

} // namespace wb
