#include "app/PromoCommand.h"

#include <httplib.h>

#include <csignal>
#include <filesystem>
#include <iostream>

namespace app {

namespace {
httplib::Server* running = nullptr;
void StopOnSignal(int) {
    if (running) running->stop();
}
} // namespace

int RunPromoServeCommand(const std::string& folder, int port) {
    // With an error_code the check gives false for a path that cannot be examined, instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::cerr << "error: promo serve: " << folder << " is not a folder\n";
        return 2;
    }
    httplib::Server server;
    server.set_tcp_nodelay(true);
    if (!server.set_mount_point("/", folder)) {
        std::cerr << "error: promo serve: cannot serve " << folder << "\n";
        return 2;
    }
    server.set_file_extension_and_mimetype_mapping("txt", "application/json");
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::cout << "promo: " << req.method << " " << req.path << " " << res.status << std::endl;
    });
    // One call returns the port it got, the other only success, so both become one number: 8080
    // gives 8080 or -1.
    int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                          : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        std::cerr << "error: promo serve: cannot listen on 127.0.0.1:" << port << "\n";
        return 2;
    }
    std::cout << "promo: serving " << folder << " at http://127.0.0.1:" << bound << std::endl;
    running = &server;
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    server.listen_after_bind();
    // The server is destroyed on return, so a later signal must find null here.
    running = nullptr;
    return 0;
}

} // namespace app
