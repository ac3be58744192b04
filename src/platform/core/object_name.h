// A scene object that a component finds by name at run time. Each such name is written once,
// as a constant beside the component that looks it up:
//
//   static constexpr engine::ObjectName kPlayButton{"PlayButton"};
//
// used in the look-up (world.find(kPlayButton)) and listed in describe() with looks_up(), so
// the content check asks every scene that holds the component for it.
#pragma once
#include <string_view>

namespace engine {

struct ObjectName {
    const char* name;
    constexpr operator std::string_view() const { return name; }
};

}  // namespace engine
