// Each component type declares its public fields and its operations once, in its .cpp, in
// the order of the header. ENGINE_FIELD and ENGINE_OP write the content name from the
// member itself, so the two cannot drift (the parameter must be called d):
//
//   // loading_scene.h, inside the class:   static void describe(engine::Describe<LoadingScene>& d);
//   ENGINE_COMPONENT(LoadingScene)
//   void LoadingScene::describe(engine::Describe<LoadingScene>& d) {
//       d.ENGINE_FIELD(LoadingTime)
//           .ENGINE_OP(goToNextScene)
//           .looks_up({kLoadingBar});
//   }
//
// The same declaration serves the content loader (fields), the dump, controls bound to
// operations by name, "send an action to an object", delayed calls, and the list of sprites
// the loading screen prepares (fields holding sprites, and how they are drawn):
//
//   d.ENGINE_FIELD(sprite).drawn_at(&SpriteRenderer::size, engine::SizeUnits::World)
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "platform/core/object_name.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {

using json = nlohmann::json;
class Component;
class GameObject;

// Asset references held in fields. The name is the asset's path under content/ without
// its extension, e.g. Sprite{"menu/play"} or AudioClip{"sfx/click_1"}.
struct Sprite {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};
struct AudioClip {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};
// A template (a packaged object tree under content/templates/) referenced by name.
struct Prefab {
    std::string name;
    bool empty() const { return name.empty(); }
};

// What a field reader needs while a file is being loaded.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual void error(const std::string& message) = 0;
    // Object references are resolved after every object of the file exists.
    virtual void defer(std::function<void()> fixup) = 0;
    virtual std::shared_ptr<GameObject> resolve(const std::string& path) = 0;
    virtual bool has_sprite(const std::string& name) const = 0;
    virtual bool has_sound(const std::string& name) const = 0;
    virtual bool has_template(const std::string& name) const = 0;
    // Checks that need every reference of the file resolved run after all deferred fix-ups.
    virtual void defer_check(std::function<void()> check) = 0;
};

// The loader's error for an operation name that no component of `target` has (with a number
// argument when takes_int); nothing for an empty name or a missing target.
void check_operation(LoadContext& ctx, const GameObject* target, std::string_view op, bool takes_int);

// Originals and their copies while an object tree is copied: references that point into
// the copied tree are moved to the copy, the way a copied group keeps working on its own.
class CopyMap {
public:
    void add(const GameObject& original, GameObject& copy) { objects_[&original] = &copy; }
    void add(const Component& original, Component& copy) { components_[&original] = &copy; }
    // The copy of a target inside the copied tree, or null for targets outside it.
    std::shared_ptr<GameObject> copy_of(const GameObject* original) const;
    std::shared_ptr<Component> copy_of(const Component* original) const;

private:
    std::map<const GameObject*, GameObject*> objects_;
    std::map<const Component*, Component*> components_;
};

// Moves references of a copied field onto the copy (see CopyMap); other fields stay.
template <class T>
struct RefRemap {
    static void apply(T&, const CopyMap&) {}
};
template <class T>
struct RefRemap<Ref<T>> {
    static void apply(Ref<T>& r, const CopyMap& map) {
        T* target = r.get();
        if (!target) return;
        if constexpr (std::is_same_v<T, GameObject>) {
            if (auto c = map.copy_of(target)) r = Ref<T>(c);
        } else {
            if (auto c = map.copy_of(static_cast<const Component*>(target))) r = Ref<T>(std::static_pointer_cast<T>(c));
        }
    }
};
template <class T>
struct RefRemap<std::vector<T>> {
    static void apply(std::vector<T>& list, const CopyMap& map) {
        for (auto& v : list) RefRemap<T>::apply(v, map);
    }
};

// The name of an operation that a control sends to its target object. Declared with
// Describe::action, which ties it to the field holding the target, so the loader checks the
// name against the target's components like an interface button's binding.
struct OpName {
    std::string name;
    bool empty() const { return name.empty(); }
    operator std::string_view() const { return name; }
    friend bool operator==(const OpName&, const OpName&) = default;
};

// Names of an enum's values, for enum fields: specialise for each enum used in a field.
template <class E>
struct EnumNames;

template <class T, class = void>
struct FieldCodec;

template <class T>
concept HasEnumNames = requires { EnumNames<T>::names; };

// The asset names a field's value holds, so that what a scene shows is known from its
// fields: a sprite, a template, a list of them, or a struct holding some (specialise
// AssetNames for it, the way animator_component.h does for a clip's sprite keys).
template <class T>
struct AssetNames {
    static constexpr bool sprites = false, templates = false;
};
template <>
struct AssetNames<Sprite> {
    static constexpr bool sprites = true, templates = false;
    static void add(const Sprite& s, std::vector<std::string>& out) {
        if (!s.empty()) out.push_back(s.name);
    }
};
template <>
struct AssetNames<Prefab> {
    static constexpr bool sprites = false, templates = true;
    static void add(const Prefab& p, std::vector<std::string>& out) {
        if (!p.empty()) out.push_back(p.name);
    }
};
template <class T>
struct AssetNames<std::vector<T>> {
    static constexpr bool sprites = AssetNames<T>::sprites, templates = AssetNames<T>::templates;
    static void add(const std::vector<T>& list, std::vector<std::string>& out) {
        for (auto& v : list) AssetNames<T>::add(v, out);
    }
};

// Units of a drawn sprite's size field.
enum class SizeUnits { World, Canvas };

struct FieldInfo {
    using Names = std::function<void(const Component&, std::vector<std::string>&)>;
    std::string name;
    std::function<void(Component&, const json&, LoadContext&)> read;
    std::function<json(const Component&)> write;
    std::function<void(Component& dst, const Component& src)> copy;
    std::function<void(Component&, const CopyMap&)> remap;
    // Set for fields holding sprites: adds the names the field holds.
    Names sprites;
    // Set for fields naming templates that the component copies while it runs.
    Names templates;
    // Set for a sprite field that the component draws at its object (Describe::drawn_at):
    // the size it draws the sprite at, zero for the sprite's own size.
    std::function<Vec2(const Component&)> drawn_size;
    SizeUnits drawn_units = SizeUnits::World;
};

struct OpInfo {
    std::string name;
    bool takes_int = false;
    // Runs the operation; an operation taking an int gets `arg` (0 when none was given).
    std::function<void(Component&, std::int32_t arg)> call;
};

struct TypeInfo {
    std::string name;
    std::function<std::shared_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<std::string> looked_up_names;  // scene objects it finds by name at run time
    std::vector<std::string> copied_templates;  // templates it copies by name at run time
    // A push button: one tap starts its action, so the content check refuses two of them
    // reachable at once that overlap. Set by the type itself, never by a subclass.
    bool push_button = false;
    const FieldInfo* field(std::string_view n) const {
        for (auto& f : fields) if (f.name == n) return &f;
        return nullptr;
    }
    const OpInfo* op(std::string_view n) const {
        for (auto& o : ops) if (o.name == n) return &o;
        return nullptr;
    }
};

// Class-wide table of every component type, filled once at start-up by ENGINE_COMPONENT.
class ComponentRegistry {
public:
    static ComponentRegistry& instance() {
        static ComponentRegistry r;
        return r;
    }
    void add(TypeInfo info) {
        const std::string name = info.name;
        types_[name] = std::make_unique<TypeInfo>(std::move(info));
    }
    const TypeInfo* find(std::string_view name) const {
        auto it = types_.find(std::string(name));
        return it == types_.end() ? nullptr : it->second.get();
    }
    const std::map<std::string, std::unique_ptr<TypeInfo>>& all() const { return types_; }

private:
    std::map<std::string, std::unique_ptr<TypeInfo>> types_;
};

void start_routine_on(Component& c, Routine r);  // defined with Component

template <class C>
class Describe {
public:
    using Type = C;
    explicit Describe(TypeInfo& info) : info_(info) {}

    // Takes over every field, operation and looked-up name a base class declares, so a
    // subclass lists only its own.
    template <class B>
        requires(std::is_base_of_v<B, C> && !std::is_same_v<B, C>)
    Describe& inherit() {
        Describe<B> base(info_);
        B::describe(base);
        return *this;
    }

    template <class T, class B>
        requires std::is_base_of_v<B, C>
    Describe& field(std::string name, T B::*member) {
        FieldInfo& f = info_.fields.emplace_back();
        f.name = std::move(name);
        f.read = [member](Component& c, const json& j, LoadContext& ctx) {
            FieldCodec<T>::read(j, static_cast<C&>(c).*member, ctx);
        };
        f.write = [member](const Component& c) { return FieldCodec<T>::write(static_cast<const C&>(c).*member); };
        f.copy = [member](Component& dst, const Component& src) {
            static_cast<C&>(dst).*member = static_cast<const C&>(src).*member;
        };
        f.remap = [member](Component& c, const CopyMap& map) { RefRemap<T>::apply(static_cast<C&>(c).*member, map); };
        if constexpr (AssetNames<T>::sprites || AssetNames<T>::templates) {
            auto names = [member](const Component& c, std::vector<std::string>& out) {
                AssetNames<T>::add(static_cast<const C&>(c).*member, out);
            };
            (AssetNames<T>::sprites ? f.sprites : f.templates) = names;
        }
        return *this;
    }
    // The sprite field declared just before is drawn by the component at its object, as
    // large as its `size` field says (zero: the sprite's own size). The loading screen
    // prepares such a sprite at that size; the other sprite fields only offer theirs
    // (pictures to choose from, frames shown later).
    template <class B>
        requires std::is_base_of_v<B, C>
    Describe& drawn_at(Vec2 B::*size, SizeUnits units) {
        FieldInfo& f = info_.fields.back();
        f.drawn_size = [size](const Component& c) { return static_cast<const C&>(c).*size; };
        f.drawn_units = units;
        return *this;
    }
    // A field naming an operation of the object in field `target`, sent with a number when
    // the field `arg` (if given) is not 0. The name is checked once the file's references
    // are resolved.
    template <class B, class BT>
        requires(std::is_base_of_v<B, C> && std::is_base_of_v<BT, C>)
    Describe& action(std::string name, OpName B::*member, Ref<GameObject> BT::*target,
                     std::int32_t BT::*arg = nullptr) {
        field(name, member);
        auto plain_read = std::move(info_.fields.back().read);
        info_.fields.back().read = [plain_read, member, target, arg](Component& c, const json& j, LoadContext& ctx) {
            plain_read(c, j, ctx);
            ctx.defer_check([&c, member, target, arg, &ctx] {
                const C& self = static_cast<const C&>(c);
                check_operation(ctx, (self.*target).get(), (self.*member).name, arg && self.*arg != 0);
            });
        };
        return *this;
    }
    Describe& op(std::string name, void (C::*fn)()) {
        info_.ops.push_back({name, false, [fn](Component& c, std::int32_t) { (static_cast<C&>(c).*fn)(); }});
        return *this;
    }
    Describe& op(std::string name, void (C::*fn)(std::int32_t)) {
        info_.ops.push_back({name, true, [fn](Component& c, std::int32_t a) { (static_cast<C&>(c).*fn)(a); }});
        return *this;
    }
    // Operations that are resumable routines (with or without a number): calling one starts
    // the routine on the component.
    Describe& op(std::string name, Routine (C::*fn)()) {
        info_.ops.push_back({name, false, [fn](Component& c, std::int32_t) {
                                 start_routine_on(c, (static_cast<C&>(c).*fn)());
                             }});
        return *this;
    }
    Describe& op(std::string name, Routine (C::*fn)(std::int32_t)) {
        info_.ops.push_back({name, true, [fn](Component& c, std::int32_t a) {
                                 start_routine_on(c, (static_cast<C&>(c).*fn)(a));
                             }});
        return *this;
    }
    Describe& looks_up(std::initializer_list<ObjectName> names) {
        for (auto n : names) info_.looked_up_names.emplace_back(n.name);
        return *this;
    }
    // Templates the component copies by a name of its own (not from a field): the content
    // check wants them there, and the loading screen offers their sprites.
    Describe& copies(std::initializer_list<std::string_view> templates) {
        for (auto t : templates) info_.copied_templates.emplace_back(t);
        return *this;
    }
    Describe& push_button() {
        push_button_ = true;
        return *this;
    }

    // Whether the type described declared itself a push button; read once describe() has run.
    bool declared_push_button() const { return push_button_; }

private:
    TypeInfo& info_;
    bool push_button_ = false;
};

template <class C>
bool register_component(const char* name) {
    TypeInfo info;
    info.name = name;
    info.create = [] { return std::make_shared<C>(); };
    Describe<C> d(info);
    C::describe(d);
    info.push_button = d.declared_push_button();
    ComponentRegistry::instance().add(std::move(info));
    return true;
}

// One spelling for a member and its content name; `d` is describe()'s parameter.
#define ENGINE_FIELD(member) field(#member, &std::remove_reference_t<decltype(d)>::Type::member)
#define ENGINE_OP(member) op(#member, &std::remove_reference_t<decltype(d)>::Type::member)
#define ENGINE_ACTION(member, target) \
    action(#member, &std::remove_reference_t<decltype(d)>::Type::member, &std::remove_reference_t<decltype(d)>::Type::target)
#define ENGINE_ACTION_ARG(member, target, arg)                                                     \
    action(#member, &std::remove_reference_t<decltype(d)>::Type::member,                          \
           &std::remove_reference_t<decltype(d)>::Type::target, &std::remove_reference_t<decltype(d)>::Type::arg)

// Defines the type name of a component class declared with ENGINE_COMPONENT_BODY().
#define ENGINE_TYPE_NAME(Type) \
    const char* Type::type_name() const { return #Type; }

// Defines the type name and registers the component type (game components, in their .cpp).
#define ENGINE_COMPONENT(Type) \
    ENGINE_TYPE_NAME(Type)     \
    static const bool engine_registered_##Type = ::engine::register_component<Type>(#Type);

// Declares the type name accessor inside a component class.
#define ENGINE_COMPONENT_BODY() \
public:                         \
    const char* type_name() const override;

}  // namespace engine

#include "platform/core/field_codecs.h"
