#pragma once
// Which creative pictures may be asked for again. A picture that arrives but cannot be used (it does
// not decode, or it is too large) waits longer after each failure: kFirstWait seconds of game time,
// then twice as long each time; after kGiveUpAfter failures its address is not asked for again in
// this run. A picture that works is forgotten. A picture that failed before is asked for once at a
// time: until that request is answered it is not asked for again.
#include <map>
#include <string>

namespace ORV_Sorel {

class PictureBackoff {
public:
    static constexpr int kGiveUpAfter = 4;
    static constexpr double kFirstWait = 6;

    bool MayRequest(const std::string& url, double now) const;
    void Requested(const std::string& url);
    // No answer came (a network or HTTP error): the wait of its last failure starts again, nothing counted.
    void Unanswered(const std::string& url, double now);
    // Counts a failure at `now`; true when this one makes the address given up for the run.
    bool Failed(const std::string& url, double now);
    void Succeeded(const std::string& url) { failures_.erase(url); }
    bool GivenUp(const std::string& url) const;

private:
    struct Failures {
        int count = 0;
        double retryAt = 0;
    };
    static double WaitAfter(int failures);
    std::map<std::string, Failures> failures_;
};

} // namespace ORV_Sorel
