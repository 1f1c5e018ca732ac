// The fill probe: the reference page's context and canvas, cleared at every animation frame, then covered by
// `?quads=N` full-screen quads of a one-line shader, blended. How many frames a second it holds at each device
// pixel ratio is what the platform itself can fill, whatever a page draws (bench/web_reference/frame_rate.mjs).
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

namespace {

// Goes up once per call of Frame and is read by the page through ReferenceFrames; a frame rate is
// the difference between two readings over the time between them.
long framesDrawn = 0;
int quads = 0;
// Main binds both once and nothing unbinds them, which is why Frame can draw without binding
// anything.
GLuint program = 0, vertexArray = 0;

// The version directive must be the very first thing in the source, so it follows the opening
// bracket with no line break.
const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
void main() { gl_Position = vec4(aCorner, 0.0, 1.0); }
)";
const char* const kFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(fract(gl_FragCoord.xy * 0.01), 0.5, 0.5); }
)";

GLuint Shader(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// The size is worked out again at every frame, so a changed layout or pixel ratio is taken up at
// once. A canvas of 360 x 640 CSS pixels at a ratio of 2.5 becomes 900 x 1600.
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
  // Each quad shades every pixel once more: at 900 x 1600, four quads make 5.76 million fragments
  // a frame. With zero, only the clear is left.
  for (int i = 0; i < quads; ++i) glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  ++framesDrawn;
}

}  // namespace

// C linkage and the keep-alive mark give the export the plain name _ReferenceFrames, which the
// script in main calls.
extern "C" EMSCRIPTEN_KEEPALIVE long ReferenceFrames() { return framesDrawn; }

int main() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_FALSE;  // as the game's canvas
  attributes.premultipliedAlpha = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
  if (context <= 0) return 1;
  emscripten_webgl_make_context_current(context);
  // A missing parameter gives null, which becomes 0, and so does text that is not a number; "3.7"
  // is cut to 3.
  quads = EM_ASM_INT({ return Number(new URLSearchParams(location.search).get("quads")) | 0; });
  program = glCreateProgram();
  glAttachShader(program, Shader(GL_VERTEX_SHADER, kVertex));
  glAttachShader(program, Shader(GL_FRAGMENT_SHADER, kFragment));
  glLinkProgram(program);
  glUseProgram(program);
  // Ordered for a triangle strip: the first three corners make one triangle and the last three the
  // other, together covering all of clip space.
  const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glEnable(GL_BLEND);
  // The result keeps half of what lies beneath, as the shader's alpha is 0.5, so no quad can be
  // skipped as hidden by a later one.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  EM_ASM({
    window.orbulState = function() { return {frames : Module._ReferenceFrames()}; };
  });
  // A rate of 0 means the browser's animation frames, and the last 0 makes the call return at
  // once. Main then ends while Frame goes on being called, so whatever Frame needs must be global
  // and set up before this line.
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}
