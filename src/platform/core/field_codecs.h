// Reading and writing field values of every supported type from and to content JSON.
#pragma once
#include <limits>

#include "platform/core/reflect.h"

namespace engine {

namespace detail {
// Gives the JSON library's own word for the kind of value, such as "string" or "array", to put in
// error messages.
inline const char* type_of(const json& j) { return j.type_name(); }
}  // namespace detail

// Nothing is converted: 1 and "true" are both refused. On a mismatch the error is reported and v
// keeps the value it came with, as in the number and text codecs below.
template <>
struct FieldCodec<bool> {
    static void read(const json& j, bool& v, LoadContext& ctx) {
        if (j.is_boolean()) v = j.get<bool>();
        else ctx.error(std::string("expected true or false, got ") + detail::type_of(j));
    }
    static json write(bool v) { return v; }
};

template <>
struct FieldCodec<std::int32_t> {
    // A number written as 3.0 is a float to the JSON library, so it is refused here even though
    // its value is whole.
    static void read(const json& j, std::int32_t& v, LoadContext& ctx) {
        if (j.is_number_integer()) {
            // The range is checked in 64 bits before narrowing: 2147483648 is one past the limit
            // and gets an error instead of wrapping to a negative number.
            const auto x = j.get<long long>();
            if (x < std::numeric_limits<std::int32_t>::min() || x > std::numeric_limits<std::int32_t>::max())
                ctx.error("integer out of the 32-bit range");
            else v = static_cast<std::int32_t>(x);
        } else if (j.is_number_unsigned()) {
            ctx.error("integer out of the 32-bit range");
        } else {
            ctx.error(std::string("expected an integer, got ") + detail::type_of(j));
        }
    }
    static json write(std::int32_t v) { return v; }
};

template <>
struct FieldCodec<float> {
    static void read(const json& j, float& v, LoadContext& ctx) {
        if (!j.is_number()) { ctx.error(std::string("expected a number, got ") + detail::type_of(j)); return; }
        const double d = j.get<double>();
        // The bound lies well below the largest float, about 3.4e38, so the cast that follows
        // cannot overflow to infinity.
        if (!std::isfinite(d) || std::abs(d) > 1e30) { ctx.error("number out of range"); return; }
        v = static_cast<float>(d);
    }
    // JSON holds the number as a double, which can represent the float exactly: 0.1f is stored as
    // about 0.1000000015 and reads back as the same float.
    static json write(float v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void read(const json& j, std::string& v, LoadContext& ctx) {
        if (j.is_string()) v = j.get<std::string>();
        else ctx.error(std::string("expected text, got ") + detail::type_of(j));
    }
    static json write(const std::string& v) { return v; }
};

// Checks only that the value is text. Whether a target really has the operation is a separate
// question, answered by check_operation in object.cpp.
template <>
struct FieldCodec<OpName> {
    static void read(const json& j, OpName& v, LoadContext& ctx) { FieldCodec<std::string>::read(j, v.name, ctx); }
    static json write(const OpName& v) { return v.name; }
};

namespace detail {
// Fills `out` from the list and returns true, or reports one error and returns false. `out` must
// have room for max_n floats; with a shorter list the remaining entries keep what the caller put
// there. A bad element stops the loop after earlier ones were written, so callers read into a
// local array and copy it to the field only on true.
inline bool read_floats(const json& j, float* out, std::size_t min_n, std::size_t max_n, LoadContext& ctx) {
    if (!j.is_array() || j.size() < min_n || j.size() > max_n) {
        ctx.error("expected a list of " + std::to_string(min_n) +
                  (min_n == max_n ? "" : " to " + std::to_string(max_n)) + " numbers");
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) { ctx.error("expected a list of numbers"); return false; }
        const double d = j[i].get<double>();
        if (!std::isfinite(d) || std::abs(d) > 1e30) { ctx.error("number out of range"); return false; }
        out[i] = static_cast<float>(d);
    }
    return true;
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static void read(const json& j, Vec2& v, LoadContext& ctx) {
        float f[2] = {0, 0};
        if (detail::read_floats(j, f, 2, 2, ctx)) v = {f[0], f[1]};
    }
    static json write(Vec2 v) { return json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
    static void read(const json& j, Vec3& v, LoadContext& ctx) {
        float f[3] = {0, 0, 0};
        // The third number may be left out: [3, 4] becomes (3, 4, 0).
        if (detail::read_floats(j, f, 2, 3, ctx)) v = {f[0], f[1], j.size() > 2 ? f[2] : 0};
    }
    static json write(Vec3 v) { return json::array({v.x, v.y, v.z}); }
};

// Colours: [r, g, b] or [r, g, b, a] with channels 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static void read(const json& j, Color& v, LoadContext& ctx) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            // The digits are checked before any conversion because std::stoi throws on a pair that
            // does not start with a number and silently stops at a bad second character.
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                // Channel i is the pair of digits at 1 + 2 * i. For "#FFAACC", ch(1) takes "AA"
                // from position 3, which is 170, and gives 170 / 255, about 0.667.
                auto ch = [&](int i) { return std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16) / 255.0f; };
                v = {ch(0), ch(1), ch(2), s.size() == 9 ? ch(3) : 1.0f};
            } else {
                ctx.error("expected a colour like \"#FFAACC\"");
            }
            return;
        }
        // Alpha starts at 1 and a list of three leaves it alone, so [r, g, b] is opaque.
        float f[4] = {1, 1, 1, 1};
        if (detail::read_floats(j, f, 3, 4, ctx)) v = {f[0], f[1], f[2], f[3]};
    }
    // Writes four numbers even when the colour was read from hex text.
    static json write(Color c) { return json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldCodec<Sprite> {
    static void read(const json& j, Sprite& v, LoadContext& ctx) {
        if (j.is_null()) { v = {}; return; }
        if (!j.is_string()) { ctx.error("expected a sprite name"); return; }
        v.name = j.get<std::string>();
        // The name is stored before it is looked up, so an unknown sprite is reported while v
        // still holds its name. An empty name means no sprite and is not looked up.
        if (!v.name.empty() && !ctx.has_sprite(v.name)) ctx.error("no sprite \"" + v.name + "\" under content/sprites");
    }
    // No sprite is written as null, which read() turns back into an empty Sprite.
    static json write(const Sprite& v) { return v.name.empty() ? json() : json(v.name); }
};

// Follows the same rules as Sprite, with the name looked up among the sounds.
template <>
struct FieldCodec<AudioClip> {
    static void read(const json& j, AudioClip& v, LoadContext& ctx) {
        if (j.is_null()) { v = {}; return; }
        if (!j.is_string()) { ctx.error("expected a sound name"); return; }
        v.name = j.get<std::string>();
        if (!v.name.empty() && !ctx.has_sound(v.name)) ctx.error("no sound \"" + v.name + "\" under content/sounds");
    }
    static json write(const AudioClip& v) { return v.name.empty() ? json() : json(v.name); }
};

// Again as for Sprite: null clears the field, and an unknown template name is reported but kept.
template <>
struct FieldCodec<Prefab> {
    static void read(const json& j, Prefab& v, LoadContext& ctx) {
        if (j.is_null()) { v = {}; return; }
        if (!j.is_string()) { ctx.error("expected a template name"); return; }
        v.name = j.get<std::string>();
        if (!v.name.empty() && !ctx.has_template(v.name)) ctx.error("no template \"" + v.name + "\" under content/templates");
    }
    static json write(const Prefab& v) { return v.name.empty() ? json() : json(v.name); }
};

// Enums are written by name.
template <class E>
    requires HasEnumNames<E>
struct FieldCodec<E> {
    // Names must match exactly, including case. A value that is not text skips the search and gets
    // the same error, which lists the accepted names; v is then unchanged.
    static void read(const json& j, E& v, LoadContext& ctx) {
        if (j.is_string()) {
            for (auto& [value, name] : EnumNames<E>::names)
                if (j.get<std::string>() == name) { v = value; return; }
        }
        std::string list;
        for (auto& [value, name] : EnumNames<E>::names) list += std::string(list.empty() ? "" : ", ") + name;
        ctx.error("expected one of " + list);
    }
    static json write(E v) {
        for (auto& [value, name] : EnumNames<E>::names)
            if (value == v) return name;
        // Reached only by a value that has no entry in the names table.
        return nullptr;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) { ctx.error("expected a list"); return; }
        v.clear();
        // Sized once, before any element is read: a Ref element hands its own address to a
        // deferred step, and growing the list later would move it. Clearing first means an element
        // that fails to read is left at its default, not at an old value.
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<T>::read(j[i], v[i], ctx);
    }
    static json write(const std::vector<T>& v) {
        json a = json::array();
        for (auto& x : v) a.push_back(FieldCodec<T>::write(x));
        return a;
    }
};

// References to scene objects and components: the object's path in the file ("Canvas/Bar")
// or its name when that is unique; null for none.
json write_object_ref(const GameObject* o);
// Takes a test instead of a type, so the walk over the components can live in object.cpp while the
// template below supplies the cast for its T.
std::shared_ptr<Component> find_component_of(GameObject& o, const std::function<bool(const Component&)>& pred);

template <class T>
struct FieldCodec<Ref<T>> {
    static void read(const json& j, Ref<T>& v, LoadContext& ctx) {
        if (j.is_null()) { v = {}; return; }
        if (!j.is_string()) { ctx.error("expected an object path"); return; }
        const std::string path = j.get<std::string>();
        // The closure holds references to v and ctx, so both must stay where they are until it has
        // run; the path is copied because the local string ends with this call. Until then v keeps
        // its earlier value.
        ctx.defer([&v, path, &ctx] {
            auto obj = ctx.resolve(path);
            if (!obj) { ctx.error("no object \"" + path + "\" in this file"); return; }
            if constexpr (std::is_same_v<T, GameObject>) {
                v = obj;
            } else {
                // Picks the first component that is a T or derives from it. The dynamic_cast here
                // is what makes the unchecked static_pointer_cast below valid.
                auto c = find_component_of(*obj, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
                if (!c) { ctx.error("object \"" + path + "\" has no component of the needed type"); return; }
                v = std::static_pointer_cast<T>(c);
            }
        });
    }
    // Defined in object.h, where GameObject is complete. A component is written as the path of its
    // object; its type is not written, since read() takes it from T.
    static json write(const Ref<T>& v);
};

}  // namespace engine
