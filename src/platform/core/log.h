// The debug log: every log line of the game goes through here. Tests read the lines; a
// headless run can send them to standard output or a file.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DebugLog {
public:
    void write(std::string_view line) {
        lines_.emplace_back(line);
        if (sink_) sink_(line);
    }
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
