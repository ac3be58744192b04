// A value or an error message; the error is empty on success.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

template <class T>
struct Result {
    T value{};
    std::string error;  // "what went wrong", names the file where there is one

    bool ok() const { return error.empty(); }
};

// Where services write their log lines (one line per call, no trailing newline).
using LogSink = std::function<void(std::string_view)>;

}  // namespace engine
