#pragma once
// The value types of a web request: what to send (`WebRequest`), what came back (`WebResponse`)
// and the address policy that decides which URLs may be contacted at all.
//
// The transfer itself is run by `WebClient` (engine/net/WebClient.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/WebImage.h"

namespace engine {

enum class WebMethod { Get, Post };

// How the body is kept. Both keep the raw bytes in memory; `Image` additionally reads the
// width and height from a PNG or JPEG header and fails the request when the bytes are neither.
enum class WebDownload { Buffer, Image };

// The outcome of a finished request. `InProgress` is only ever seen on an undelivered transfer.
enum class WebResult {
    InProgress,
    Success,              // an HTTP answer with a status below 400 and a body that could be kept
    ConnectionError,      // no answer: refused, unresolved, TLS failure, time-out, aborted, blocked
    ProtocolError,        // an HTTP answer with a status of 400 or more (body and status are kept)
    DataProcessingError,  // an answer arrived but its body could not be kept or understood
};

// "InProgress", "Success", "ConnectionError", "ProtocolError", "DataProcessingError": callers
// put this name in their log lines next to the error text.
const char* ToString(WebResult result);

struct WebRequest {
    std::string url;
    WebMethod method = WebMethod::Get;
    // Sent as given; a name or value holding a line break fails the request before it is sent.
    std::vector<std::pair<std::string, std::string>> headers;
    // The request body of a POST (ignored for GET).
    std::string body;
    // Whole transfer limit in seconds, from start to the last byte; 0 (or less) means no limit.
    double timeoutSeconds = 0;
    WebDownload download = WebDownload::Buffer;

    static WebRequest Get(std::string url, double timeoutSeconds = 0);
    static WebRequest Post(std::string url, std::string body, std::string contentType, double timeoutSeconds = 0);
};

struct WebResponse {
    WebResult result = WebResult::InProgress;
    // The HTTP status of the last answer; 0 when no answer arrived.
    long responseCode = 0;
    // The body as received (also kept for protocol errors, where servers explain themselves).
    std::vector<std::uint8_t> data;
    // Empty on success. For protocol errors the status line ("HTTP/1.1 404 Not Found"); for a
    // time-out "Request timeout"; for an abort "Request aborted"; otherwise the transport's text.
    std::string error;
    // Set for a successful `WebDownload::Image` request.
    std::optional<ImageInfo> image;

    bool ok() const { return result == WebResult::Success; }
    // The body as text (bytes as they came; no charset conversion).
    std::string text() const { return std::string(data.begin(), data.end()); }
};

// Which URLs may be contacted. By default only https:// (any host) and http:// to a loopback
// host (localhost, 127.0.0.0/8, [::1]); `allowPlainHttp` widens http:// to any host. Every other
// scheme and every malformed URL is refused. On success `normalizedUrl` receives the URL in the
// form the transport will parse it (so the host checked is the host contacted); on refusal
// `reason` receives a one-line explanation.
struct WebUrlCheck {
    bool allowed = false;
    bool loopback = false;  // the host is a loopback address (proxies are bypassed for it)
    std::string normalizedUrl;
    std::string reason;
};
WebUrlCheck CheckWebUrl(std::string_view url, bool allowPlainHttp);

// True for "localhost", an IPv4 address in 127.0.0.0/8 or the IPv6 loopback (with or without
// brackets, also as an IPv4-mapped 127 address). Names other than "localhost" are not resolved.
bool IsLoopbackHost(std::string_view host);

}  // namespace engine
