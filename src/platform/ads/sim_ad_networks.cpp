#include "platform/ads/sim_ad_networks.h"

namespace engine::ads {

SimAdNetworks::SimAdNetworks(SimAdConfig config, ScreenMetrics screen)
    : config_(std::move(config)), admob_(config_, screen), audience_(config_, screen), zentro_(config_, screen) {}

void SimAdNetworks::advance(double dt) {
    for (auto* n : networks_) n->advance(dt);
}

void SimAdNetworks::overlays(std::vector<DrawOverlay>& out) const {
    for (const auto* n : networks_) n->overlays(out);
}

bool SimAdNetworks::handle_tap(float x, float y) {
    // At most one full-screen ad is expected at a time; the one drawn last is on top, and an
    // open one takes the tap even off its buttons. Otherwise the topmost banner under it does.
    for (auto n = networks_.rbegin(); n != networks_.rend(); ++n)
        if ((*n)->full_screen_open()) return (*n)->handle_tap(x, y);
    for (auto n = networks_.rbegin(); n != networks_.rend(); ++n)
        if ((*n)->handle_tap(x, y)) return true;
    return false;
}

bool SimAdNetworks::banner_at(float x, float y) const {
    if (full_screen_open()) return false;
    std::vector<DrawOverlay> shown;
    overlays(shown);
    for (const auto& o : shown)
        if (o.bounds().contains(x, y)) return true;
    return false;
}

bool SimAdNetworks::full_screen_open() const {
    for (const auto* n : networks_)
        if (n->full_screen_open()) return true;
    return false;
}

void SimAdNetworks::set_config(SimAdConfig config) {
    config_ = std::move(config);
    for (auto* n : networks_) n->set_config(config_);
}

void SimAdNetworks::set_reachable(bool reachable) {
    config_.reachable = reachable;
    for (auto* n : networks_) n->set_reachable(reachable);
}

void SimAdNetworks::set_screen(ScreenMetrics screen) {
    for (auto* n : networks_) n->set_screen(screen);
}

std::vector<AdRequestRecord> SimAdNetworks::requests() const {
    std::vector<AdRequestRecord> all;
    for (const auto* n : networks_) all.insert(all.end(), n->requests().begin(), n->requests().end());
    return all;
}

}  // namespace engine::ads
