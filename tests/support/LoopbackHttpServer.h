#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (ephemeral port) for tests of code that talks HTTP. Each
// connection is served on its own thread and closed after one answer. The test gives a handler
// that turns a request into the raw bytes of the answer, so it can send any status, any
// headers and a body shorter than it announces; an answer with `stall` set sends nothing and
// holds the connection until the server stops, one with `delaySeconds` waits that long first
// (cut short when the server stops).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackHttpServer {
public:
    struct Request {
        std::string method, path, body;
        std::map<std::string, std::string> headers;  // names in lower case
    };
    struct Answer {
        std::string raw;          // status line, headers and body, sent as they are
        bool stall = false;       // send nothing until the server stops
        double delaySeconds = 0;  // wait before sending
    };
    using Handler = std::function<Answer(const Request&)>;

    // "HTTP/1.1 {status} {reason}" with Content-Length of the body (or `announced` when given)
    // and any extra header lines ("Name: value").
    static Answer Reply(int status, const std::string& reason, const std::string& body,
                        const std::vector<std::string>& headers = {}, long announced = -1) {
        std::string raw = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
        for (const auto& h : headers) raw += h + "\r\n";
        raw += "Content-Length: " + std::to_string(announced >= 0 ? announced : static_cast<long>(body.size())) + "\r\n";
        raw += "Connection: close\r\n\r\n" + body;
        return {raw, false};
    }

    explicit LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
        listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (listen_ < 0 || bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listen_, 64) != 0)
            throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~LoopbackHttpServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        acceptor_.join();
        for (auto& t : handlers_) t.join();
        close(listen_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    std::vector<Request> Requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

    // Waits (at most ten seconds) until `n` requests have arrived.
    bool WaitForRequests(size_t n) const {
        std::unique_lock<std::mutex> lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return seen_.size() >= n; });
    }

    // A port on 127.0.0.1 that nobody listens on.
    static int ClosedPort() {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        close(s);
        return ntohs(addr.sin_port);
    }

private:
    bool Stopping() {
        std::lock_guard<std::mutex> lock(mutex_);
        return stop_;
    }

    void Accept() {
        while (!Stopping()) {
            pollfd p{listen_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            const int c = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            handlers_.emplace_back([this, c] {
                Serve(c);
                close(c);
            });
        }
    }

    void Serve(int c) {
        timeval tv{2, 0};
        setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        std::string in;
        char buf[4096];
        size_t headerEnd;
        while ((headerEnd = in.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0 || in.size() > 65536) return;
            in.append(buf, static_cast<size_t>(n));
        }
        Request request;
        const std::string head = in.substr(0, headerEnd);
        size_t lineEnd = head.find("\r\n");
        const std::string requestLine = head.substr(0, lineEnd);
        const size_t sp1 = requestLine.find(' '), sp2 = requestLine.find(' ', sp1 + 1);
        if (sp1 == std::string::npos || sp2 == std::string::npos) return;
        request.method = requestLine.substr(0, sp1);
        request.path = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
        while (lineEnd != std::string::npos && lineEnd < head.size()) {
            const size_t start = lineEnd + 2;
            const size_t end = head.find("\r\n", start);
            const std::string line = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
            const size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                const size_t value = line.find_first_not_of(' ', colon + 1);
                request.headers[name] = value == std::string::npos ? std::string() : line.substr(value);
            }
            lineEnd = end;
        }
        request.body = in.substr(headerEnd + 4);
        if (auto it = request.headers.find("content-length"); it != request.headers.end()) {
            const size_t length = std::stoul(it->second);
            while (request.body.size() < length) {
                const ssize_t n = recv(c, buf, sizeof buf, 0);
                if (n <= 0) return;
                request.body.append(buf, static_cast<size_t>(n));
            }
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            seen_.push_back(request);
        }
        arrived_.notify_all();
        const Answer answer = handler_(request);
        if (answer.stall || answer.delaySeconds > 0) {
            std::unique_lock<std::mutex> lock(mutex_);
            if (answer.stall) {
                wake_.wait(lock, [&] { return stop_; });
                return;
            }
            wake_.wait_for(lock, std::chrono::duration<double>(answer.delaySeconds), [&] { return stop_; });
        }
        for (size_t sent = 0; sent < answer.raw.size();) {
            const ssize_t n = send(c, answer.raw.data() + sent, answer.raw.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
        shutdown(c, SHUT_WR);
    }

    Handler handler_;
    int listen_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::vector<Request> seen_;
    std::thread acceptor_;
    std::vector<std::thread> handlers_;
};

}  // namespace testsupport
