#include "scenes/nailart/nail_art_scene.h"

ENGINE_COMPONENT(Nail_Art_Scene)

void Nail_Art_Scene::describe(engine::Describe<Nail_Art_Scene>& d) {
    d.ENGINE_FIELD(nail_paint_sprites)
        .ENGINE_FIELD(sel_nail_paint);
}
