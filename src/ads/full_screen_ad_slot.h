// The state machine of a full-screen ad kept by the game, one per network and kind (the ad
// manager's interstitials, each rewarded button's Audience Network video): the current ad
// (requested, loaded or on screen) and the ads already shown that have not reported
// closing yet.
//
//   replace   a new request becomes the current ad; the old one goes, unless it is on
//             screen, in which case it keeps its handlers until it reports its close
//   shown     the current ad is on screen
//   closed    the ad of that serial reported its close: it goes
//   release   the manager goes: every handler, then every ad
//
// Ads of a kit that must dispose them (Audience Network) are disposed and dropped as soon
// as they are done with, the current one too once it has closed. The others (AdMob) go
// with their handle; a closed current one stays, as it is the class-wide handle the game
// reads, until the next request replaces it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ads/ad_event.h"

template <class Ad>
class FullScreenAdSlot {
public:
    static constexpr bool kDisposed = requires(Ad& a) { a.dispose(); };

    explicit FullScreenAdSlot(std::unique_ptr<Ad>& current) : current_(current) {}

    // Makes `fresh` the current ad; returns its serial, which its close handler passes back.
    std::uint64_t replace(std::unique_ptr<Ad> fresh) {
        if (current_ && shown_) shown_ads_.push_back({serial_, std::move(current_), std::move(subs_)});
        else if (current_) dispose(*current_);
        subs_.clear();
        current_ = std::move(fresh);
        serial_ = next_serial_++;
        shown_ = false;
        return serial_;
    }

    // The current ad's handlers, which go with it.
    std::vector<engine::ads::Subscription>& subs() { return subs_; }
    void shown() { shown_ = true; }
    bool on_screen() const { return current_ && shown_; }
    // Some ad of this slot is on screen: the current one, or one shown before a newer
    // request replaced it.
    bool any_on_screen() const { return on_screen() || !shown_ads_.empty(); }

    // Runs inside the closed ad's own callback: nothing of it is touched once it has gone.
    void closed(std::uint64_t serial) {
        if (serial == serial_ && current_) {
            shown_ = false;
            if constexpr (kDisposed) {
                current_->dispose();
                subs_.clear();
                current_.reset();
            }
            return;
        }
        auto it = std::find_if(shown_ads_.begin(), shown_ads_.end(), [serial](const Shown& s) { return s.serial == serial; });
        if (it == shown_ads_.end()) return;
        dispose(*it->ad);
        shown_ads_.erase(it);
    }

    // Handlers first (unsubscribing waits for one running on the network's thread), then the
    // ads; a current ad that is not disposed stays with its handle.
    void release() {
        subs_.clear();
        for (auto& s : shown_ads_) s.subs.clear();
        if (current_) {
            if constexpr (kDisposed) {
                current_->dispose();
                current_.reset();
            }
        }
        for (auto& s : shown_ads_) dispose(*s.ad);
        shown_ads_.clear();
    }

private:
    struct Shown {
        std::uint64_t serial = 0;
        std::unique_ptr<Ad> ad;
        std::vector<engine::ads::Subscription> subs;
    };

    static void dispose(Ad& ad) {
        if constexpr (kDisposed) ad.dispose();
    }

    std::unique_ptr<Ad>& current_;
    std::uint64_t next_serial_ = 1;
    std::uint64_t serial_ = 0;
    bool shown_ = false;
    std::vector<engine::ads::Subscription> subs_;
    std::vector<Shown> shown_ads_;
};
