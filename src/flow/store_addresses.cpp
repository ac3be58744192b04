/*
 * Turns a field that starts with '@' into the address a JSON file lists under that name, and
 * passes other fields through unchanged. resolve and resolve_all share read_addresses and lookup.
 * Nothing is cached between calls, so a changed file takes effect at the next call.
 */
#include "flow/store_addresses.h"

#include <nlohmann/json.hpp>

#include "platform/content/library.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace store_addresses {

namespace {
// The addresses of the content file, by name; empty (and logged, unless simply absent)
// when it cannot be read.
nlohmann::json read_addresses(engine::World& world) {
    const std::filesystem::path file = std::filesystem::path(world.content().root()) / kFile;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return nlohmann::json::object();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // A parse failure gives a discarded value instead of an exception. A file that cannot be
    // opened leaves the text empty, which fails the same way and is logged below.
    auto doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("addresses") || !doc["addresses"].is_object()) {
        world.log().write(file.string() + ": not read (expected an object with an \"addresses\" object)");
        return nlohmann::json::object();
    }
    return doc["addresses"];
}

std::string lookup(engine::World& world, const nlohmann::json& addresses, const std::string& field) {
    // "@store-page" is looked up as "store-page".
    if (!field.starts_with('@')) return field;
    const auto it = addresses.find(field.substr(1));
    if (it == addresses.end()) return {};
    if (!it->is_string()) {
        world.log().write(std::string(kFile) + ": " + field.substr(1) + ": the address is not a string");
        return {};
    }
    return it->get<std::string>();
}
}  // namespace

std::string resolve(engine::World& world, const std::string& field) {
    // Tested before the read, so a plain address costs no file access.
    if (!field.starts_with('@')) return field;
    return lookup(world, read_addresses(world), field);
}

std::vector<std::string> resolve_all(engine::World& world, const std::vector<std::string>& fields) {
    // Read once for the whole list, so a bad file is logged once rather than for each field.
    const auto addresses = read_addresses(world);
    std::vector<std::string> out;
    for (const auto& f : fields)
        if (auto a = lookup(world, addresses, f); !a.empty()) out.push_back(std::move(a));
    return out;
}

}  // namespace store_addresses
