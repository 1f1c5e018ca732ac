#pragma once
// What every fuzz target shares: a quiet log, and a scratch folder of its own for the loads from files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.hpp"

namespace fuzz_support {

// The loaders log every failure; millions of lines would only slow the fuzzer down. ORBUL_FUZZ_LOG=1 keeps
// them, for replaying one input.
inline void SilenceLog() {
  if (const char* keep = std::getenv("ORBUL_FUZZ_LOG"); keep && std::string_view(keep) == "1") return;
  engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
}

// A folder for this process under /dev/shm when there is one (so that writing a file per input costs no disk),
// else under the system's temporary folder; removed when the fuzzer exits (a crash leaves it for the replay).
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::error_code error;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, error) || ::access(base.c_str(), W_OK) != 0) {
      base = std::filesystem::temp_directory_path();
    }
    std::filesystem::path path = base / ("orbul-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path, error);
    std::filesystem::create_directories(path);
    return path;
  }();
  // Registered after the path is made, so it runs before the path is destroyed.
  [[maybe_unused]] static const bool removedAtExit = std::atexit([] {
                                                       std::error_code ignored;
                                                       std::filesystem::remove_all(ScratchFolder(), ignored);
                                                     }) == 0;
  return folder;
}

// Replaces the whole content of `path` with the input.
inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz_support
