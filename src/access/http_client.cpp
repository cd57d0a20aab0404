/*
 * Sends each HTTP POST through libcurl on a fresh easy handle, header list and error buffer, all
 * released by unique_ptr deleters on every return path. Between requests a client keeps only its
 * two timeouts and a share handle for cookies. Each request attaches to that handle, so a cookie
 * set by one reply goes out with the next request. Library-wide setup runs once per process when
 * the first client is built, and clearCookies swaps in an empty share handle.
 */
#include "access/http_client.h"

#include "base/error.h"

#include <curl/curl.h>
#include <mutex>

namespace zerol {

namespace {

void initCurlOnce() {
    static std::once_flag once;
    // If initialisation throws, call_once leaves the flag unset, so the next client to be built
    // tries again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw Error("The HTTP client library could not be initialised");
    });
}

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    // Returning the full count tells libcurl every byte was taken; a smaller value would abort the
    // transfer.
    return size * count;
}

struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct ShareDeleter {
    void operator()(CURLSH* h) const { curl_share_cleanup(h); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

std::unique_ptr<CURLSH, ShareDeleter> newCookieStore() {
    std::unique_ptr<CURLSH, ShareDeleter> share(curl_share_init());
    if (!share) throw Error("The HTTP client could not create its cookie store");
    curl_share_setopt(share.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    return share;
}

} // namespace

struct HttpClient::Impl {
    std::chrono::milliseconds connectTimeout;
    std::chrono::milliseconds requestTimeout;
    std::unique_ptr<CURLSH, ShareDeleter> cookies;
};

HttpClient::HttpClient(std::chrono::milliseconds connectTimeout,
                       std::chrono::milliseconds requestTimeout)
    : m_impl(std::make_unique<Impl>()) {
    initCurlOnce();
    m_impl->connectTimeout = connectTimeout;
    m_impl->requestTimeout = requestTimeout;
    m_impl->cookies = newCookieStore();
}

HttpClient::~HttpClient() = default;

// The old share handle is destroyed here; no easy handle holds it, since each post cleans up its
// own before returning.
void HttpClient::clearCookies() {
    m_impl->cookies = newCookieStore();
}

HttpReply HttpClient::post(const std::string& url, std::string_view contentType,
                           std::string_view body) {
    HttpReply reply;
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) {
        reply.error = "The HTTP client could not start a request";
        return reply;
    }
    const std::string typeHeader = "Content-Type: " + std::string(contentType);
    curl_slist* raw = curl_slist_append(nullptr, typeHeader.c_str());
    // No "Expect: 100-continue" round trip before larger bodies.
    if (raw) raw = curl_slist_append(raw, "Expect:");
    // libcurl reads this list during the transfer, so it must live until perform returns.
    std::unique_ptr<curl_slist, SlistDeleter> headers(raw);
    char errorText[CURL_ERROR_SIZE] = {};

    CURL* h = easy.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // A null pointer here would make libcurl read the body from stdin.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
    // An explicit size sends the body byte for byte, zero bytes included, instead of measuring it
    // as C text.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_USERAGENT, "zerol-designer");
    curl_easy_setopt(h, CURLOPT_SHARE, m_impl->cookies.get());
    // An empty cookie file turns the cookie engine on without reading any file.
    curl_easy_setopt(h, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(m_impl->connectTimeout.count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(m_impl->requestTimeout.count()));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(h);
    // Read even after a failure; it is 0 when no reply arrived.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.ok = code == CURLE_OK;
    if (!reply.ok) {
        reply.body.clear();
        reply.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    return reply;
}

} // namespace zerol
