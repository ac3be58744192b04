// The debug log: every log line of the game goes through here. Tests read the recent lines
// (the oldest are let go past kKept, so a long session does not grow); a headless run can
// send every line to standard output or a file.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DebugLog {
public:
    static constexpr std::size_t kKept = 20000;

    void write(std::string_view line) {
        if (lines_.size() >= kKept) lines_.erase(lines_.begin(), lines_.begin() + kKept / 2);
        lines_.emplace_back(line);
        if (sink_) sink_(line);
    }
    // The most recent lines, oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    void set_sink(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }
    bool contains(std::string_view line) const {
        for (auto& l : lines_) if (l == line) return true;
        return false;
    }

private:
    std::vector<std::string> lines_;
    std::function<void(std::string_view)> sink_;
};

}  // namespace engine
