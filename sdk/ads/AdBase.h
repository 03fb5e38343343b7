#pragma once
// What banner, interstitial and rewarded ads share in the stand-in: unit id, load state, the
// simulated load (latency, fill, forced failures) and the event-log lines.
#include "sdk/ads/AdRequest.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace sdk::ads {

enum class AdFormat { Banner, Interstitial, Rewarded };

class AdBase : public std::enable_shared_from_this<AdBase> {
public:
    enum class Phase { Idle, Loading, Loaded, Showing, Destroyed };

    virtual ~AdBase() = default;
    AdBase(const AdBase&) = delete;
    AdBase& operator=(const AdBase&) = delete;

    int id() const { return id_; }
    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    Phase phase() const { return phase_; }
    // "InterstitialAd#3"
    std::string ToString() const;

    // A unit id has the form "<publisher>/<slot>": letters, digits, '.', '_' or '-', then digits.
    static bool IsWellFormedUnitId(std::string_view unitId);

protected:
    AdBase(AdFormat format, std::string unitId);

    void StartLoad(const AdRequest& request);
    void MarkDestroyed();
    bool BeginShow();                          // false (and logged) when it cannot be shown now
    void FailShow(const std::string& message); // the client could not show a loaded ad
    void Record(std::string_view event, nlohmann::json fields = nlohmann::json::object()) const;

    virtual void RaiseLoaded() = 0;
    virtual void RaiseFailedToLoad(const std::string& message) = 0;
    virtual void RaiseFailedToShow(const std::string& /*message*/) {}

private:
    friend class AdScreen;
    virtual void RaiseOpening() {}
    // A shown ad ends: first the reward (rewarded ads watched to their end), then the close.
    virtual void RaiseReward(bool /*watchedToEnd*/) {}
    virtual void RaiseClosed() {}
    virtual void RaiseLeavingApplication() {}
    void EndShow(bool watchedToEnd);

    std::string LoadFailure() const;
    void FinishLoad(uint64_t ticket, const std::string& failure);

    AdFormat format_;
    std::string unitId_;
    int id_;
    Phase phase_ = Phase::Idle;
    uint64_t ticket_ = 0;
};

const char* FormatName(AdFormat format);

} // namespace sdk::ads
