#pragma once
// The engine's log service: three levels, one active sink. Tests swap in a LogCapture to assert exact lines.
// Without a sink, lines go to the log file (when one is set) and to the terminal: with a log file the terminal
// shows errors and the warnings about the player's progress only (every line when verbose, every warning when
// the file cannot be written); without one, every line from the stderr threshold up.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.hpp"

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
  bool operator==(const LogLine&) const = default;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Write(LogLevel level, std::string text);
  // A line the player should see even when the terminal is quiet (their progress is not being kept).
  static void WriteForPlayer(LogLevel level, std::string text);

  template <typename... Args>
  static void Info(std::string_view pattern, const Args&... args) {
    Write(LogLevel::Info, Format(pattern, args...));
  }
  template <typename... Args>
  static void Warning(std::string_view pattern, const Args&... args) {
    Write(LogLevel::Warning, Format(pattern, args...));
  }
  // A warning about the player's progress (a store set aside, progress not saved).
  template <typename... Args>
  static void PlayerWarning(std::string_view pattern, const Args&... args) {
    WriteForPlayer(LogLevel::Warning, Format(pattern, args...));
  }
  template <typename... Args>
  static void Error(std::string_view pattern, const Args&... args) {
    Write(LogLevel::Error, Format(pattern, args...));
  }

  // Replaces the sink; returns the previous one. An empty sink writes to stderr.
  static Sink SetSink(Sink sink);
  // Lowest level written by the default stderr sink (tools raise it to keep their output clean).
  static void SetStderrThreshold(LogLevel level);

  // Where the lines go besides the terminal: `write` takes each line ("[level] text") and answers false
  // when it could not be written. An empty one removes the file.
  using FileWriter = std::function<bool(const std::string& line)>;
  static void SetFile(FileWriter write);
  // Every line on the terminal too.
  static void SetVerbose(bool verbose);
};

// Collects every line written while it lives; restores the previous sink on destruction.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level, std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  Log::Sink previous_;
};

}  // namespace engine
