/*
 * Lists the fields content can set on the render components, and carries a button click to its
 * targets. Each Binding is read from JSON as an object reference plus an operation name;
 * UiButton::click() runs the bindings in list order, and each sends its operation to its target.
 */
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

void SpriteRenderer::describe(Describe<SpriteRenderer>& d) {
    // drawn_at pairs the sprite with the field that sets its drawn size and with that field's
    // unit: world units here, canvas units for UiImage.
    d.ENGINE_FIELD(sprite).drawn_at(&SpriteRenderer::size, SizeUnits::World)
        .ENGINE_FIELD(color)
        .ENGINE_FIELD(sorting_order)
        .ENGINE_FIELD(mask_interaction)
        .ENGINE_FIELD(size);
}

void SpriteMask::describe(Describe<SpriteMask>& d) {
    d.ENGINE_FIELD(sprite).drawn_at(&SpriteMask::size, SizeUnits::World)
        .ENGINE_FIELD(size);
}

void Camera::describe(Describe<Camera>& d) {
    d.ENGINE_FIELD(orthographic_size)
        .ENGINE_FIELD(aspect)
        .ENGINE_FIELD(max_aspect)
        .ENGINE_FIELD(stretch_to_fit)
        .ENGINE_FIELD(fill_window)
        .ENGINE_FIELD(background);
}

void Canvas::describe(Describe<Canvas>& d) {
    d.ENGINE_FIELD(sort_order);
}

void EventSystem::describe(Describe<EventSystem>&) {
}

void UiImage::describe(Describe<UiImage>& d) {
    d.ENGINE_FIELD(sprite).drawn_at(&UiImage::size, SizeUnits::Canvas)
        .ENGINE_FIELD(color)
        .ENGINE_FIELD(size)
        .ENGINE_FIELD(fill_method)
        .field("fill_amount", &UiImage::fill_amount_)
        .ENGINE_FIELD(raycast_target);
}

void UiText::describe(Describe<UiText>& d) {
    d.ENGINE_FIELD(text)
        .ENGINE_FIELD(font_size)
        .ENGINE_FIELD(color)
        .ENGINE_FIELD(align)
        .ENGINE_FIELD(size);
}

void UiButton::describe(Describe<UiButton>& d) {
    d.ENGINE_FIELD(interactable)
        .ENGINE_FIELD(on_click);
}

void Binding::run() const {
    // A target that resolves to null makes the binding do nothing. has_arg, not the value of arg,
    // picks the call, so "arg": 0 still sends the number 0.
    if (GameObject* t = target.get()) {
        if (has_arg) t->send_action(op, arg);
        else t->send_action(op);
    }
}

void UiButton::click() const {
    // interactable is not consulted here, so the caller must test it.
    for (auto& b : on_click) b.run();
}

// {"target": "Canvas/Popup", "op": "NoButton"} or with "arg": 3.
void FieldCodec<Binding>::read(const json& j, Binding& b, LoadContext& ctx) {
    // Checked before anything is written, so a refused entry leaves b as it was.
    if (!j.is_object() || !j.contains("target") || !j.contains("op") || !j["op"].is_string()) {
        ctx.error("a binding needs \"target\" and \"op\"");
        return;
    }
    b.op.name = j["op"].get<std::string>();
    if (j.contains("arg")) {
        b.has_arg = true;
        FieldCodec<std::int32_t>::read(j["arg"], b.arg, ctx);
    }
    // The reference may not be resolved yet, hence the deferred check below. It captures b by
    // reference, so b must stay at the same address until it has run.
    FieldCodec<Ref<GameObject>>::read(j["target"], b.target, ctx);
    // Once every reference is resolved, the operation must exist on one of the target's components.
    ctx.defer_check([&b, &ctx] { check_operation(ctx, b.target.get(), b.op, b.has_arg); });
}

json FieldCodec<Binding>::write(const Binding& b) {
    json j{{"target", write_object_ref(b.target.get())}, {"op", b.op.name}};
    // Written only when set, so reading it back does not turn a plain operation into one with a
    // number.
    if (b.has_arg) j["arg"] = b.arg;
    return j;
}

}  // namespace engine
