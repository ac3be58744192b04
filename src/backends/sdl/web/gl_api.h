// A page's WebGL2 context, through the toolchain's OpenGL ES 3.0 header.
#pragma once
#include <GLES3/gl3.h>
