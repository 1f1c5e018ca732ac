/*
 * Routes each log line to one process-wide sink, or to stderr when no sink is set. LogCapture puts
 * its own sink in place and hands the earlier one back when destroyed. Nested captures must
 * therefore end in reverse order of creation, or a sink pointing into a destroyed capture would
 * become active again.
 */
#include "engine/core/Log.hpp"

#include <cstdio>

namespace engine {

namespace {
// Built on first use, so code running during static initialisation can log too.
Log::Sink& ActiveSink() {
  static Log::Sink sink;
  return sink;
}
LogLevel& StderrThreshold() {
  static LogLevel level = LogLevel::Info;
  return level;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string text) {
  // The threshold below applies to stderr alone; a sink receives every level.
  if (ActiveSink()) {
    ActiveSink()(level, text);
    return;
  }
  if (level < StderrThreshold()) return;
  std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(ActiveSink());
  ActiveSink() = std::move(sink);
  return previous;
}

void Log::SetStderrThreshold(LogLevel level) { StderrThreshold() = level; }

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel level, const std::string& text) { lines_.push_back({level, text}); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

int LogCapture::Count(LogLevel level, std::string_view text) const {
  int n = 0;
  for (const auto& line : lines_) {
    if (line.level == level && line.text == text) ++n;
  }
  return n;
}

}  // namespace engine
