#include "platform/ads/sim_ad_networks.h"

namespace engine::ads {

SimAdNetworks::SimAdNetworks(SimAdConfig config, ScreenMetrics screen)
    : config_(std::move(config)), admob_(config_, screen), audience_(config_, screen), zentro_(config_, screen) {}

void SimAdNetworks::advance(double dt) {
    admob_.advance(dt);
    audience_.advance(dt);
    zentro_.advance(dt);
}

// Banners first, full-screen ads last so that they cover everything.
void SimAdNetworks::overlays(std::vector<DrawOverlay>& out) const {
    admob_.overlays(out);
    audience_.overlays(out);
    zentro_.overlays(out);
}

bool SimAdNetworks::handle_tap(float x, float y) {
    // At most one full-screen ad is expected at a time; the one drawn last is on top.
    if (zentro_.full_screen_open()) return zentro_.handle_tap(x, y);
    if (audience_.full_screen_open()) return audience_.handle_tap(x, y);
    if (admob_.full_screen_open()) return admob_.handle_tap(x, y);
    return audience_.handle_tap(x, y) || admob_.handle_tap(x, y);
}

bool SimAdNetworks::banner_at(float x, float y) const {
    std::vector<DrawOverlay> shown;
    if (!full_screen_open()) {
        admob_.overlays(shown);
        audience_.overlays(shown);
    }
    for (const auto& o : shown)
        if (x >= o.x && x <= o.x + o.w && y >= o.y && y <= o.y + o.h) return true;
    return false;
}

bool SimAdNetworks::full_screen_open() const {
    return admob_.full_screen_open() || audience_.full_screen_open() || zentro_.full_screen_open();
}

void SimAdNetworks::set_config(SimAdConfig config) {
    config_ = std::move(config);
    admob_.set_config(config_);
    audience_.set_config(config_);
    zentro_.set_config(config_);
}

void SimAdNetworks::set_reachable(bool reachable) {
    config_.reachable = reachable;
    admob_.set_reachable(reachable);
    audience_.set_reachable(reachable);
    zentro_.set_reachable(reachable);
}

void SimAdNetworks::set_screen(ScreenMetrics screen) {
    admob_.set_screen(screen);
    audience_.set_screen(screen);
    zentro_.set_screen(screen);
}

std::vector<AdRequestRecord> SimAdNetworks::requests() const {
    std::vector<AdRequestRecord> all = admob_.requests();
    all.insert(all.end(), audience_.requests().begin(), audience_.requests().end());
    all.insert(all.end(), zentro_.requests().begin(), zentro_.requests().end());
    return all;
}

}  // namespace engine::ads
