/*
 * Builds web requests and decides from a URL's text whether it may be contacted. CheckWebUrl lets
 * libcurl's URL parser split the text, judges scheme and host from that parse and returns the
 * parser's own rendering of the URL. IsLoopbackHost supplies the exception for plain http. A
 * refusal leaves a reason behind, and no connection is opened or name resolved here.
 */
#include "engine/net/WebRequest.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

namespace engine {

const char* ToString(WebResult result) {
    switch (result) {
        case WebResult::InProgress: return "InProgress";
        case WebResult::Success: return "Success";
        case WebResult::ConnectionError: return "ConnectionError";
        case WebResult::ProtocolError: return "ProtocolError";
        case WebResult::DataProcessingError: return "DataProcessingError";
    }
    return "?";
}

WebRequest WebRequest::Get(std::string url, double timeoutSeconds) {
    WebRequest r;
    r.url = std::move(url);
    r.timeoutSeconds = timeoutSeconds;
    return r;
}

WebRequest WebRequest::Post(std::string url, std::string body, std::string contentType, double timeoutSeconds) {
    WebRequest r;
    r.url = std::move(url);
    r.method = WebMethod::Post;
    r.body = std::move(body);
    if (!contentType.empty()) r.headers.emplace_back("Content-Type", std::move(contentType));
    r.timeoutSeconds = timeoutSeconds;
    return r;
}

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The parameter is unsigned because std::tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// Reads one part of a parsed URL; empty when the part is absent.
std::string UrlPart(CURLU* u, CURLUPart part) {
    char* p = nullptr;
    if (curl_url_get(u, part, &p, 0) != CURLUE_OK || p == nullptr) return {};
    std::string s(p);
    // curl_url_get allocates the string, so it is released once copied.
    curl_free(p);
    return s;
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
    // A parsed URL gives an IPv6 host as "[::1]", while inet_pton wants the bare "::1".
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host.empty() || host.size() > 64) return false;
    if (Lower(host) == "localhost") return true;
    const std::string text(host);  // inet_pton needs a terminated string
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        // s_addr is in network byte order, so its first byte in memory is the first octet on any
        // machine.
        return (reinterpret_cast<const unsigned char*>(&v4.s_addr))[0] == 127;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
        if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

WebUrlCheck CheckWebUrl(std::string_view url, bool allowPlainHttp) {
    WebUrlCheck check;
    if (url.empty()) {
        check.reason = "Malformed URL: empty";
        return check;
    }
    // Spaces, control bytes and embedded zeros would be cut or reinterpreted by the parser.
    if (std::any_of(url.begin(), url.end(), [](char c) { auto u = static_cast<unsigned char>(c); return u <= 0x20 || u == 0x7F; })) {
        check.reason = "Malformed URL: contains a space or control character";
        return check;
    }
    std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
    if (!u) {
        check.reason = "Malformed URL: out of memory";
        return check;
    }
    const std::string text(url);
    // With no flags set the parser guesses no scheme, so "example.com/a" is refused here.
    if (curl_url_set(u.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        check.reason = "Malformed URL";
        return check;
    }
    const std::string scheme = Lower(UrlPart(u.get(), CURLUPART_SCHEME));
    if (scheme != "https" && scheme != "http") {
        check.reason = "Request blocked: scheme '" + scheme + "' is not allowed";
        return check;
    }
    const std::string host = UrlPart(u.get(), CURLUPART_HOST);
    if (host.empty()) {
        check.reason = "Malformed URL: no host";
        return check;
    }
    check.loopback = IsLoopbackHost(host);
    check.allowed = scheme == "https" || check.loopback || allowPlainHttp;
    if (!check.allowed) check.reason = "Request blocked: plain http is only allowed to loopback hosts (" + host + ")";
    if (check.allowed) check.normalizedUrl = UrlPart(u.get(), CURLUPART_URL);
    // An allowed answer must carry a URL to send, so a failed read turns it back into a refusal.
    if (check.allowed && check.normalizedUrl.empty()) {
        check.allowed = false;
        check.reason = "Malformed URL";
    }
    return check;
}

}  // namespace engine
