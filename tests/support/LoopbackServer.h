#pragma once
// A real HTTP server on 127.0.0.1 and a free port, for the duration of a test, and a socket that
// accepts connections and never answers.
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

class LoopbackServer {
public:
    // Any address of 127.0.0.0/8 is on the loopback device: a second host for the tests.
    explicit LoopbackServer(std::string address = "127.0.0.1") : address_(std::move(address)) {
        server.set_tcp_nodelay(true);
        port_ = server.bind_to_any_port(address_);
        if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
    }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Starts serving (after the handlers are set).
    void Start() {
        thread_ = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 500 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void Stop() {
        if (!thread_.joinable()) return;
        server.stop();
        thread_.join();
    }
    // Serves the files of a folder at the server's root.
    void ServeFolder(const std::string& folder) { server.set_mount_point("/", folder); }

    int port() const { return port_; }
    std::string Url(const std::string& path = "") const {
        return "http://" + address_ + ":" + std::to_string(port_) + path;
    }

    httplib::Server server;

private:
    std::string address_;
    int port_ = 0;
    std::thread thread_;
};

// Listens on a loopback port and never accepts: connections complete in the kernel and then hang.
class SilentServer {
public:
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(fd_, 8) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("cannot open a silent loopback socket");
        port_ = ntohs(addr.sin_port);
    }
    ~SilentServer() { close(fd_); }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};
