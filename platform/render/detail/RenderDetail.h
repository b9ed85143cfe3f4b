// Included by every header of this folder. The pieces are platform/render's own, and the tests'
// and benchmarks' that check and time them one by one (docs/conventions.md, "Public faces"):
// those targets define GRALLOW_RENDER_DETAIL, and an include from anywhere else stops the build.
#pragma once

#ifndef GRALLOW_RENDER_DETAIL
#error "platform/render/detail/ is platform/render's own: include its public headers (Renderer.h, Viewer.h, ...)"
#endif
