/*
 * Turns a pair of GLSL sources into a linked program, logging the driver's message when a stage
 * fails to compile or the link fails. Failure is passed up as 0, which GL never uses as a shader
 * or program name, and what was created by then is deleted first. CheckGlErrors stands apart and
 * drains GL's error flags in debug builds.
 */
#include "drivers/gles3/GlProgram.hpp"

#include <vector>

#include "engine/core/Log.hpp"

namespace engine::gles3 {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The length GL reports includes the terminating zero, so 1 means an empty log.
  if (length <= 1) return "(no info log)";
  std::vector<char> text(static_cast<std::size_t>(length), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  // Built from the C string, so it ends at the first zero and not at the buffer's full length;
  // trailing line breaks and spaces then go so the log entry ends cleanly.
  std::string result(text.data());
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' ')) {
    result.pop_back();
  }
  return result;
}

// Returns a shader the caller must delete, or 0 once the failure is logged. `name` serves only the
// messages.
GLuint CompileShader(const char* name, GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  if (shader == 0) {
    Log::Error("Render: cannot create the {0} shader of '{1}'", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
               name);
    return 0;
  }
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error("Render: the {0} shader of '{1}' does not compile: {2}",
               stage == GL_VERTEX_SHADER ? "vertex" : "fragment", name, InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

#ifndef NDEBUG
// Guarded like its one caller, the debug branch of CheckGlErrors.
const char* ErrorName(GLenum error) {
  switch (error) {
    case GL_INVALID_ENUM:
      return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
      return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
      return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
      return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
      return "GL_OUT_OF_MEMORY";
    default:
      return "unknown GL error";
  }
}
#endif

}  // namespace

GLuint CompileProgram(const char* name, const std::string& vertexSource, const std::string& fragmentSource) {
  const GLuint vertex = CompileShader(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = CompileShader(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this test, so mistakes in both are logged in one go. Either
  // may have succeeded alone and is then deleted here.
  if (vertex == 0 || fragment == 0) {
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // GL only marks an attached shader for deletion and keeps it until the program lets go, so the
  // program stays usable and deleting it frees the shaders too.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error("Render: the program '{0}' does not link: {1}", name, InfoLog(program, true));
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Returns how many errors were logged. With NDEBUG defined it returns 0 without asking GL, so
// callers can't rely on it to detect failure.
int CheckGlErrors(const char* where) {
#ifdef NDEBUG
  (void)where;
  return 0;
#else
  int count = 0;
  // Each glGetError call returns and clears one flag, hence the loop. The cap of 16 ends it if
  // errors keep coming.
  for (GLenum error = glGetError(); error != GL_NO_ERROR && count < 16; error = glGetError()) {
    Log::Error("Render: {0} at {1}", ErrorName(error), where);
    ++count;
  }
  return count;
#endif
}

}  // namespace engine::gles3
