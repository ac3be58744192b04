// Builds small test scenes: a main camera at z -10 plus the given objects.
#pragma once
#include <string>
#include <vector>

namespace interaction_test {

inline std::string scene(const std::vector<std::string>& objects) {
    std::string s = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] })";
    for (const auto& o : objects) s += ",\n  " + o;
    return s + "\n] }";
}

}  // namespace interaction_test
