/*
 * Keeps one record for each address that has failed; an address without a record may be requested
 * at any time. A caller asks MayRequest, reports the request with Requested, then reports how it
 * ended with Failed, Unanswered or Succeeded, which sets or clears the next wait.
 */
#include "game/services/crosspromo/orv/PictureBackoff.h"

#include <cmath>
#include <limits>

namespace ORV_Sorel {

bool PictureBackoff::MayRequest(const std::string& url, double now) const {
    auto it = failures_.find(url);
    if (it == failures_.end()) return true;
    return it->second.count < kGiveUpAfter && now >= it->second.retryAt;
}

void PictureBackoff::Requested(const std::string& url) {
    auto it = failures_.find(url);
    // Infinity holds MayRequest at false until Failed or Unanswered sets a finite time, or
    // Succeeded erases the record.
    if (it != failures_.end()) it->second.retryAt = std::numeric_limits<double>::infinity();
}

void PictureBackoff::Unanswered(const std::string& url, double now) {
    auto it = failures_.find(url);
    if (it != failures_.end()) it->second.retryAt = now + WaitAfter(it->second.count);
}

double PictureBackoff::WaitAfter(int failures) {
    // Needs failures >= 1: counts 1, 2 and 3 wait 6, 12 and 24 seconds.
    return kFirstWait * std::ldexp(1.0, failures - 1);
}

bool PictureBackoff::Failed(const std::string& url, double now) {
    Failures& f = failures_[url];
    // Failures past the limit are not counted, so true is returned once per address.
    if (f.count >= kGiveUpAfter) return false;
    ++f.count;
    f.retryAt = now + WaitAfter(f.count);
    return f.count == kGiveUpAfter;
}

bool PictureBackoff::GivenUp(const std::string& url) const {
    auto it = failures_.find(url);
    return it != failures_.end() && it->second.count >= kGiveUpAfter;
}

} // namespace ORV_Sorel
