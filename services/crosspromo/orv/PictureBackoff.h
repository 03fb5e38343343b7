#pragma once
// Which creative pictures may be asked for again. A picture that arrives but cannot be used (it does
// not decode, or it is too large) waits longer after each failure: kFirstWait seconds of game time,
// then twice as long each time; after kGiveUpAfter failures its address is not asked for again in
// this run. A picture that works is forgotten.
#include <map>
#include <string>

namespace ORV_Sorel {

class PictureBackoff {
public:
    static constexpr int kGiveUpAfter = 4;
    static constexpr double kFirstWait = 6;

    bool MayRequest(const std::string& url, double now) const;
    // Counts a failure at `now`; true when this one makes the address given up for the run.
    bool Failed(const std::string& url, double now);
    void Succeeded(const std::string& url) { failures_.erase(url); }
    bool GivenUp(const std::string& url) const;

private:
    struct Failures {
        int count = 0;
        double retryAt = 0;
    };
    std::map<std::string, Failures> failures_;
};

} // namespace ORV_Sorel
