// The smallest windowed program of the game's platform: SDL2 with the game's window and GL ES 3.0 context
// (double buffered, 24-bit depth, 8-bit stencil, 8 bits a channel, 4 samples), one shader pair, one
// triangle, one swap. Prints the wall-clock time (ns since the epoch) right after that first swap, which
// scripts/bench subtracts from the moment it started the process.
#include <GLES3/gl3.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>

namespace {

// The compile status is not read here. A source that fails to compile shows up later, because the
// program it is attached to then fails to link and main exits with 1. The null length tells GL
// that the source ends at its terminating zero.
GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

}  // namespace

int main(int, char**) {
  // Exit code 2 means there was no video, window or context to draw with; 1 means the shaders did
  // not link.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "reference_window: %s\n", SDL_GetError());
    return 2;
  }
  // SDL picks the window's and the context's format from these attributes, so they have to be set
  // before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
  SDL_Window* window =
      SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  // A failed window leaves the context null as well, so the one check below covers both calls and
  // SDL_GetError names the one that failed.
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "reference_window: %s\n", SDL_GetError());
    return 2;
  }
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(1);

  const GLuint program = glCreateProgram();
  const GLuint vertex = Compile(GL_VERTEX_SHADER,
                                "#version 300 es\n"
                                "layout(location = 0) in vec2 position;\n"
                                "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n");
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER,
                                  "#version 300 es\n"
                                  "precision mediump float;\n"
                                  "out vec4 colour;\n"
                                  "void main() { colour = vec4(1.0, 0.6, 0.2, 1.0); }\n");
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    std::fprintf(stderr, "reference_window: the program did not link\n");
    return 1;
  }

  // Three x, y pairs already in clip space, which the vertex shader passes through unchanged; no
  // matrix or uniform is needed.
  const float triangle[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
  GLuint vao = 0, buffer = 0;
  glGenVertexArrays(1, &vao);
  // The vertex array must be bound before the attribute calls, since it records them, and the
  // attribute pointer in turn takes the buffer bound at that moment.
  glBindVertexArray(vao);
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

  int width = 0, height = 0;
  // With SDL_WINDOW_ALLOW_HIGHDPI the drawable can have more pixels than the 540 x 960 asked for:
  // at a scale of 2 it is 1080 x 1920. The viewport needs the size in pixels.
  SDL_GL_GetDrawableSize(window, &width, &height);
  glViewport(0, 0, width, height);
  glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glUseProgram(program);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  SDL_GL_SwapWindow(window);
  // Read before printing, so that the output's own cost stays out of the figure. The system clock
  // is used because another process compares the value with its own reading; a steady clock's
  // epoch has no such shared meaning.
  const auto presented = std::chrono::system_clock::now().time_since_epoch();
  std::printf("first frame presented %lld\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(presented).count()));

  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
