#pragma once
// Shader programs and GL error checks of the GLES 3.0 device.
#include <GLES3/gl3.h>

#include <string>

namespace engine::gles3 {

// Compiles and links a program from GLSL ES 3.00 sources, in two steps, so that several programs compile at
// once and the driver is asked how they went only after all have started (each question waits for the GPU to
// finish everything before it). A failure is logged at error level with the program's name and the driver's
// info logs, and answers 0: the device then skips what that program draws.
struct PendingProgram {
  const char* name = "";
  GLuint program = 0, vertex = 0, fragment = 0;
};
PendingProgram StartProgram(const char* name, const std::string& vertexSource, const std::string& fragmentSource);
// The linked program, or 0 after logging why it failed; frees the shaders either way.
GLuint FinishProgram(PendingProgram& pending);

// Debug builds log every pending GL error, naming where it was found; release builds do nothing.
// Answers how many errors were pending.
int CheckGlErrors(const char* where);

}  // namespace engine::gles3
