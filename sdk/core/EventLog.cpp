/*
 * Appends client events to a file as JSON lines and reads such files back. Write numbers and
 * stamps an event, then has Open open the file on demand; after a failed open, writes are skipped
 * until SetPath clears the failure mark.
 */
#include "sdk/core/EventLog.h"

#include "engine/core/Log.h"

#include <filesystem>

namespace sdk {

void EventLog::SetPath(std::string path) {
    if (out_.is_open()) out_.close();
    path_ = std::move(path);
    failed_ = false;
}

bool EventLog::Open() {
    if (out_.is_open()) return true;
    if (failed_ || path_.empty()) return false;
    std::error_code ec;
    auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    out_.open(path_, std::ios::app);
    if (!out_) {
        failed_ = true; // say it once, keep the game running
        engine::Log::Errorf("sdk: cannot open the event log \"{}\"; client events are not recorded", path_);
        return false;
    }
    return true;
}

void EventLog::Write(std::string_view client, std::string_view event, nlohmann::json fields) {
    nlohmann::json line = nlohmann::json::object();
    // Counted before the file is opened, so written() includes events that could not be stored.
    line["seq"] = ++seq_;
    line["time"] = clock ? clock() : 0.0;
    line["client"] = client;
    line["event"] = event;
    // Merged last, so a field named like one of the four above replaces it.
    if (fields.is_object()) line.update(fields);
    if (!Open()) return;
    // Invalid UTF-8 is replaced in the output; the default handler would throw instead.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

std::vector<nlohmann::json> EventLog::ReadFile(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) {
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_discarded()) lines.push_back(std::move(j));
    }
    return lines;
}

} // namespace sdk
