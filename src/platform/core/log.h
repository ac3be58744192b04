// The debug log: every log line of the game goes through here. Tests read the recent lines
// (the oldest are let go past kKept, so a long session does not grow); a headless run can
// send every line to standard output or a file. Control characters in a line (a newline in
// a file name, an escape sequence) are written as \n, \r, \t or \xNN, so that a line read
// back is always the one line that was written.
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
        lines_.push_back(escape_controls(line));
        if (sink_) sink_(lines_.back());
    }
    // The most recent lines, oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    void set_sink(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }
    bool contains(std::string_view line) const {
        for (auto& l : lines_) if (l == line) return true;
        return false;
    }

    static std::string escape_controls(std::string_view line) {
        std::string out;
        out.reserve(line.size());
        for (const char c : line) {
            const auto u = static_cast<unsigned char>(c);
            if (u >= 0x20 && u != 0x7f) {
                out += c;
            } else if (c == '\n') {
                out += "\\n";
            } else if (c == '\r') {
                out += "\\r";
            } else if (c == '\t') {
                out += "\\t";
            } else {
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\x";
                out += kHex[u >> 4];
                out += kHex[u & 15];
            }
        }
        return out;
    }

private:
    std::vector<std::string> lines_;
    std::function<void(std::string_view)> sink_;
};

}  // namespace engine
