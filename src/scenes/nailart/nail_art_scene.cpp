#include "scenes/nailart/nail_art_scene.h"

ENGINE_COMPONENT(Nail_Art_Scene)
