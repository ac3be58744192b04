// The desktop reaches OpenGL ES through libepoxy, which resolves the driver's entry points.
#pragma once
#include <epoxy/gl.h>
