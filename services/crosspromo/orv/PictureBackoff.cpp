/*
 * Keeps a failure count and a retry time per address; an address without an entry may be requested
 * at once.
 */
#include "services/crosspromo/orv/PictureBackoff.h"

#include <cmath>

namespace ORV_Sorel {

bool PictureBackoff::MayRequest(const std::string& url, double now) const {
    auto it = failures_.find(url);
    if (it == failures_.end()) return true;
    return it->second.count < kGiveUpAfter && now >= it->second.retryAt;
}

bool PictureBackoff::Failed(const std::string& url, double now) {
    Failures& f = failures_[url];
    if (f.count >= kGiveUpAfter) return false;
    ++f.count;
    // Failures one to three wait 6, 12 and 24 seconds; the fourth reaches the limit, and
    // MayRequest then refuses whatever the time.
    f.retryAt = now + kFirstWait * std::ldexp(1.0, f.count - 1);
    return f.count == kGiveUpAfter;
}

bool PictureBackoff::GivenUp(const std::string& url) const {
    auto it = failures_.find(url);
    return it != failures_.end() && it->second.count >= kGiveUpAfter;
}

} // namespace ORV_Sorel
