// The reference page: the game's WebGL 2 context on the page's canvas, sized as the game sizes it, cleared to the
// game's background colour at every animation frame. window.orbulState() answers the frames drawn, as the
// game's page does, so one measurement reads both.
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

namespace {

long framesDrawn = 0;

void Frame() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int width = static_cast<int>(std::lround(cssWidth * ratio));
  const int height = static_cast<int>(std::lround(cssHeight * ratio));
  emscripten_set_canvas_element_size("#canvas", width, height);
  glViewport(0, 0, width, height);
  glClearColor(0xF3 / 255.0f, 0xF7 / 255.0f, 0xFB / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  ++framesDrawn;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE long ReferenceFrames() { return framesDrawn; }

int main() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_TRUE;
  attributes.premultipliedAlpha = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
  if (context <= 0) return 1;
  emscripten_webgl_make_context_current(context);
  EM_ASM({
    window.orbulState = function() { return {frames : Module._ReferenceFrames()}; };
  });
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}
