// A stand-in promotion server for the services' tests: HTTP/1.1 on an ephemeral port of 127.0.0.1, one
// thread per connection, canned replies by path (status, body, delay) and a count of requests per path.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tvx::test {

// The test's thread sets replies and reads counts while connection threads look them up, so both
// maps are used only under mutex_. The stop flag is atomic instead, because the waiting loops poll
// it without the lock.
class PromoServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        double delaySeconds = 0;  // before the reply goes out
    };

    PromoServer() {
        // Loopback never goes through a proxy, whatever the machine's environment says.
        setenv("NO_PROXY", "127.0.0.1", 1);
        // Both spellings are set because HTTP clients differ in which one they read.
        setenv("no_proxy", "127.0.0.1", 1);
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        // The port was left at zero, so bind picks a free one and getsockname writes it back into
        // the address. The order matters, as each step needs the one before.
        if (listen_ < 0 || bind(listen_, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(listen_, 16) != 0 ||
            getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            throw std::runtime_error("promotion test server cannot listen");
        port_ = ntohs(a.sin_port);
        // Started last, once the socket is listening and the port is known.
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~PromoServer() {
        // The flag comes first, since the threads end only when they see it. The acceptor is
        // joined before the workers so that the list cannot grow while it is walked, and the
        // socket is closed once nobody polls it.
        stop_ = true;
        acceptor_.join();
        for (auto& w : workers_) w.join();
        close(listen_);
    }
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;

    // The value for PROMOHOST.
    std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return host() + path; }

    // Replaces any earlier reply for the path. A request already being served keeps the copy it
    // took.
    void set(const std::string& path, Reply r) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[path] = std::move(r);
    }
    int requests(const std::string& path) const {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = requests_.find(path);
        return it == requests_.end() ? 0 : it->second;
    }
    // Includes requests for paths without a canned reply, which are answered with 404.
    int totalRequests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        for (const auto& [path, count] : requests_) n += count;
        return n;
    }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    void acceptLoop() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // The 20 ms limit lets the loop look at the stop flag again; a blocking accept could
            // keep the destructor waiting forever.
            if (poll(&p, 1, 20) <= 0) continue;
            int c = accept(listen_, nullptr, nullptr);
            if (c < 0) continue;
            // The descriptor is captured by value, so each worker owns its connection and closes
            // it however serve returns.
            workers_.emplace_back([this, c] {
                serve(c);
                close(c);
            });
        }
    }

    void serve(int fd) {
        std::string req;
        char buf[4096];
        // A request may arrive in pieces, so reading goes on until the blank line that ends the
        // headers. A body is not waited for.
        while (req.find("\r\n\r\n") == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            int r = poll(&p, 1, 20);
            // Checked before the poll result, so a silent connection cannot hold up the shutdown.
            if (stop_) return;
            if (r <= 0) continue;
            ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return;
            req.append(buf, static_cast<size_t>(n));
        }
        // Takes the text between the first two spaces: in "GET /a.xml HTTP/1.1" a is 4 and the
        // next space is at 10, which gives the six characters "/a.xml".
        size_t a = req.find(' ') + 1;
        std::string path = req.substr(a, req.find(' ', a) - a);
        Reply reply{404, "", 0};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Counted before the delay, so a slow request shows up in the counts while its reply
            // is still pending.
            ++requests_[path];
            if (auto it = replies_.find(path); it != replies_.end()) reply = it->second;
        }
        // The delay is slept in 5 ms slices so that stopping can cut it short.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(reply.delaySeconds);
        while (std::chrono::steady_clock::now() < until)
            if (stop_) return;
            else std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + (reply.status == 200 ? " OK" : " Refused") +
                          "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
                          reply.body;
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error return instead of a signal that would end the test process.
        for (size_t sent = 0; sent < out.size();) {
            ssize_t k = send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (k <= 0) return;
            sent += static_cast<size_t>(k);
        }
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> workers_;  // touched by the acceptor only, joined after it
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> requests_;
};

}  // namespace tvx::test
