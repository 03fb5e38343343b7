#pragma once
// The stand-in clients' record of what the game asked of them: one JSON object per line, flushed
// per line, in "sdk-events.jsonl" in the data folder. Watch it with `tail -f`.
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

class EventLog {
public:
    // The file to append to; opened on the first write.
    void SetPath(std::string path);
    const std::string& path() const { return path_; }

    // {"seq":n,"time":s,"client":client,"event":event, ...fields}
    void Write(std::string_view client, std::string_view event,
               nlohmann::json fields = nlohmann::json::object());
    uint64_t written() const { return seq_; }

    // Every line of a log file, parsed; lines that are not JSON are skipped (for tests and tools).
    static std::vector<nlohmann::json> ReadFile(const std::string& path);

    std::function<double()> clock; // seconds for the "time" field

private:
    bool Open();

    std::string path_;
    std::ofstream out_;
    bool failed_ = false;
    uint64_t seq_ = 0;
};

} // namespace sdk
