#pragma once
// Folds a database's write-ahead log back into the file on a worker thread, so that the frame that
// commits never pays for it. The worker has its own connection and runs a passive checkpoint,
// which never blocks the main thread's commits.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine {

class WalCheckpointer {
public:
    explicit WalCheckpointer(std::filesystem::path file);
    ~WalCheckpointer(); // finishes a running checkpoint, then stops
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Asks for one checkpoint soon; requests made while one is waiting count once.
    void Request();
    int completed() const; // checkpoints run so far
    // Returns once no checkpoint runs or waits to run.
    void WaitUntilIdle();

private:
    void Run();

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool requested_ = false;
    bool running_ = false;
    bool stopping_ = false;
    int completed_ = 0;
    std::thread thread_;
};

} // namespace engine
