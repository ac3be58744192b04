#include "interaction/bin_trigger_script.h"

#include "platform/core/colliders.h"
#include "platform/core/world.h"
#include "toolkit/tovrin.h"

ENGINE_COMPONENT(BinTriggerScript)

void BinTriggerScript::describe(engine::Describe<BinTriggerScript>&) {
}

using tovrin_namespace::tovrin;

void BinTriggerScript::on_trigger_enter(engine::BoxCollider& other) {
    temp = other.game_object().shared_from_this();
    start_routine(drop(temp));
}

// Each drop keeps its own item: a later arrival never makes an earlier drop destroy it, and
// the bin stays until the last item in flight is gone (hiding it would stop the others).
engine::Routine BinTriggerScript::drop(engine::Ref<engine::GameObject> item) {
    engine::GameObject* o = item.get();
    if (!o || o->destroyed() || !o->compare_tag("Destroy")) co_return;
    ++flights_;
    tovrin::move_to(o, &game_object(), kDropSeconds);
    tovrin::scale(o, 0, 0, kDropSeconds);
    co_await engine::wait_seconds(kDropSeconds);
    if (engine::GameObject* now = item.get(); now && !now->destroyed()) world().destroy(*now);
    if (--flights_ == 0) game_object().set_active(false);
}
