#include "platform/render/components.h"

#include "platform/core/world.h"

namespace engine {

ENGINE_TYPE_NAME(SpriteRenderer)
ENGINE_TYPE_NAME(SpriteMask)
ENGINE_TYPE_NAME(Camera)
ENGINE_TYPE_NAME(Canvas)
ENGINE_TYPE_NAME(EventSystem)
ENGINE_TYPE_NAME(UiImage)
ENGINE_TYPE_NAME(UiText)
ENGINE_TYPE_NAME(UiButton)

void Binding::run() const {
    if (GameObject* t = target.get()) {
        if (has_arg) t->send_action(op, arg);
        else t->send_action(op);
    }
}

void UiButton::click() const {
    for (auto& b : on_click) b.run();
}

// {"target": "Canvas/Popup", "op": "NoButton"} or with "arg": 3.
void FieldCodec<Binding>::read(const json& j, Binding& b, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("op") || !j["op"].is_string()) {
        ctx.error("a binding needs \"target\" and \"op\"");
        return;
    }
    b.op = j["op"].get<std::string>();
    if (j.contains("arg")) {
        b.has_arg = true;
        FieldCodec<std::int32_t>::read(j["arg"], b.arg, ctx);
    }
    FieldCodec<Ref<GameObject>>::read(j["target"], b.target, ctx);
    // Once the target is resolved, the operation must exist on one of its components.
    ctx.defer([&b, &ctx] {
        GameObject* t = b.target.get();
        if (!t) return;
        for (auto& c : t->components())
            if (const TypeInfo* info = c->type())
                if (const OpInfo* op = info->op(b.op); op && op->takes_int == b.has_arg) return;
        ctx.error("no component of \"" + t->path() + "\" has the operation \"" + b.op + "\"" +
                  (b.has_arg ? " taking a number" : ""));
    });
}

json FieldCodec<Binding>::write(const Binding& b) {
    json j{{"target", write_object_ref(b.target.get())}, {"op", b.op}};
    if (b.has_arg) j["arg"] = b.arg;
    return j;
}

}  // namespace engine
