/*
 * Builds shader programs in two steps, so that the wait for the driver can be put off.
 * StartProgram issues the compiles and the link without querying any status; FinishProgram asks
 * for the result, logs what went wrong and hands over the program name, or 0. Between the two, the
 * PendingProgram owns the GL objects, so each started one has to be finished. CheckGlErrors stands
 * apart and reports GL errors in debug builds.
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
  // The length counts the closing NUL, so 1 means an empty log.
  if (length <= 1) return "(no info log)";
  std::vector<char> text(static_cast<std::size_t>(length), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  std::string result(text.data());
  // Drivers often end a log with line breaks, which would split the engine's own log line.
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' ')) {
    result.pop_back();
  }
  return result;
}

const char* StageName(GLenum stage) { return stage == GL_VERTEX_SHADER ? "vertex" : "fragment"; }

// Compiled without asking how it went: the program's link tells.
GLuint StartShader(const char* name, GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  if (shader == 0) {
    Log::Error("Render: cannot create the {0} shader of '{1}'", StageName(stage), name);
    return 0;
  }
  const char* text = source.c_str();
  // GL copies the source during this call, so the string need not outlive it; the null lengths
  // mean it is read up to its NUL.
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  return shader;
}

// Logs the shader's failure to compile; false when it compiled.
bool ReportShader(const char* name, GLenum stage, GLuint shader) {
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return false;
  Log::Error("Render: the {0} shader of '{1}' does not compile: {2}", StageName(stage), name, InfoLog(shader, false));
  return true;
}

#ifndef NDEBUG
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

PendingProgram StartProgram(const char* name, const std::string& vertexSource, const std::string& fragmentSource) {
  PendingProgram pending;
  pending.name = name;
  pending.vertex = StartShader(name, GL_VERTEX_SHADER, vertexSource);
  pending.fragment = StartShader(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Without both shaders no program is created; FinishProgram then deletes the one that was made
  // and returns 0.
  if (pending.vertex == 0 || pending.fragment == 0) return pending;
  pending.program = glCreateProgram();
  glAttachShader(pending.program, pending.vertex);
  glAttachShader(pending.program, pending.fragment);
  glLinkProgram(pending.program);
  return pending;
}

// The link status query waits until the driver has finished, so time spent between StartProgram
// and this call shortens the wait. The shaders are asked only when the link failed, which keeps
// the good path to one query.
GLuint FinishProgram(PendingProgram& pending) {
  GLuint program = pending.program;
  if (program != 0) {
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      // A shader that does not compile says why; the link's log would only repeat it.
      const bool vertexFailed = ReportShader(pending.name, GL_VERTEX_SHADER, pending.vertex);
      const bool fragmentFailed = ReportShader(pending.name, GL_FRAGMENT_SHADER, pending.fragment);
      if (!vertexFailed && !fragmentFailed) {
        Log::Error("Render: the program '{0}' does not link: {1}", pending.name, InfoLog(program, true));
      }
      glDeleteProgram(program);
      program = 0;
    }
  }
  // A linked program keeps what it needs of its shaders.
  if (pending.vertex != 0) glDeleteShader(pending.vertex);
  if (pending.fragment != 0) glDeleteShader(pending.fragment);
  // The names are cleared, so finishing the same one twice deletes nothing more and returns 0.
  pending = {};
  return program;
}

int CheckGlErrors(const char* where) {
#ifdef NDEBUG
  (void)where;
  return 0;
#else
  int count = 0;
  // Each glGetError call returns and clears one flag, hence the loop; the limit of 16 ends it
  // should the context keep reporting errors.
  for (GLenum error = glGetError(); error != GL_NO_ERROR && count < 16; error = glGetError()) {
    Log::Error("Render: {0} at {1}", ErrorName(error), where);
    ++count;
  }
  return count;
#endif
}

}  // namespace engine::gles3
