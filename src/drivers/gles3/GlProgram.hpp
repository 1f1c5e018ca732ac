#pragma once
// Shader programs and GL error checks of the GLES 3.0 device.
#include <GLES3/gl3.h>

#include <string>

namespace engine::gles3 {

// Compiles and links a program from GLSL ES 3.00 sources. A failure is logged at error level with the
// program's name and the driver's info log, and answers 0: the device then skips what that program draws.
GLuint CompileProgram(const char* name, const std::string& vertexSource, const std::string& fragmentSource);

// Debug builds log every pending GL error, naming where it was found; release builds do nothing.
// Answers how many errors were pending.
int CheckGlErrors(const char* where);

}  // namespace engine::gles3
