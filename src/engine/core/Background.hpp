#pragma once
// Work started on a thread of its own where the platform has threads; where it has none (a web build without
// them) or no thread can be had, the work runs when its result is asked for.
#include <future>
#include <system_error>
#include <type_traits>
#include <utility>

namespace engine {

// Whether the build has threads for background work at all (a web build may have none).
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kBackgroundThreads = true;
#else
inline constexpr bool kBackgroundThreads = false;
#endif

template <typename Work>
std::future<std::invoke_result_t<Work>> StartInBackground(Work work) {
  if constexpr (kBackgroundThreads) {
    try {
      return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
      // no thread to be had
    }
  }
  // A failed std::async without threads would wait for ever on its own state, so it is not tried there.
  return std::async(std::launch::deferred, std::move(work));
}

}  // namespace engine
