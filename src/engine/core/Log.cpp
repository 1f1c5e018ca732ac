/*
 * Sends a log line to the installed sink if there is one, and otherwise to the default output,
 * which tries the log file first and then decides whether the terminal shows the line too. The
 * sink, threshold and file settings are function-local statics, built on first use and shared by
 * the whole process.
 */
#include "engine/core/Log.hpp"

#include <cstdio>

namespace engine {

namespace {
Log::Sink& ActiveSink() {
  static Log::Sink sink;
  return sink;
}
LogLevel& StderrThreshold() {
  static LogLevel level = LogLevel::Info;
  return level;
}
struct FileOutput {
  Log::FileWriter write;
  bool failed = false;
  bool verbose = false;
};
FileOutput& File() {
  static FileOutput output;
  return output;
}

void WriteDefault(LogLevel level, const std::string& text, bool forPlayer) {
  const std::string line = std::string("[") + LogLevelName(level) + "] " + text;
  FileOutput& file = File();
  // The order of these tests matters: an empty writer is not called, and one that has failed is
  // not tried again until SetFile clears the flag.
  if (file.write && !file.failed && !file.write(line)) {
    file.failed = true;
    std::fprintf(stderr, "[warning] The log file cannot be written; warnings are shown here from now on\n");
  }
  bool toTerminal = level >= StderrThreshold();
  if (file.verbose) {
    // The failure flag is already up to date here, so the very warning whose write failed still
    // reaches the terminal through the last branch.
    toTerminal = true;
  } else if (file.write && !file.failed) {
    toTerminal = level == LogLevel::Error || (forPlayer && level == LogLevel::Warning);
  } else if (file.write) {
    toTerminal = level >= LogLevel::Warning;
  }
  if (toTerminal) std::fprintf(stderr, "%s\n", line.c_str());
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
  if (ActiveSink()) {
    ActiveSink()(level, text);
    return;
  }
  WriteDefault(level, text, false);
}

void Log::WriteForPlayer(LogLevel level, std::string text) {
  if (ActiveSink()) {
    ActiveSink()(level, text);
    return;
  }
  WriteDefault(level, text, true);
}

void Log::SetFile(FileWriter write) {
  File().write = std::move(write);
  File().failed = false;
}

void Log::SetVerbose(bool verbose) { File().verbose = verbose; }

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(ActiveSink());
  ActiveSink() = std::move(sink);
  return previous;
}

void Log::SetStderrThreshold(LogLevel level) { StderrThreshold() = level; }

LogCapture::LogCapture() {
  // The sink holds this object's address, so nested captures must end in reverse order of creation
  // for the right sink to come back.
  previous_ = Log::SetSink([this](LogLevel level, const std::string& text) { lines_.push_back({level, text}); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

int LogCapture::Count(LogLevel level, std::string_view text) const {
  int n = 0;
  // Matches whole lines: "saved" does not count a line reading "not saved".
  for (const auto& line : lines_) {
    if (line.level == level && line.text == text) ++n;
  }
  return n;
}

}  // namespace engine
