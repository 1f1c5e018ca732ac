#pragma once
// Writing a whole file so that nobody sees half of it and nothing outside the folder is touched: the bytes go
// into a temporary file of a short unique name in the target folder, created with O_CREAT | O_EXCL | O_NOFOLLOW
// (so a link or a file planted under that name is never followed nor reused), flushed to the disk, and only
// then renamed into place. The temporary name does not grow with the target's, so a name near the file
// system's length limit still saves.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine::files {

enum class Existing {
  Replace,  // an earlier file of the name is replaced, once the new one is complete
  Keep,     // never overwrites: a taken name gives way to "stem-2.ext", "stem-3.ext", ...
};

// Writes `bytes` as `folder`/`name` and answers the path written. `name` must be a plain file name (no
// separator, not "." or "..", at most 255 bytes). Throws FileError with a readable message when it cannot;
// no temporary file is left behind then.
std::string WriteFileSafely(const std::string& folder, std::string_view name, std::span<const std::uint8_t> bytes,
                            Existing existing);

// Whether `name` is a plain file name WriteFileSafely takes.
bool IsPlainFileName(std::string_view name);

// The name for the n-th try (n ≥ 2) of a taken `name`: "stem-n.ext", the stem shortened (at a whole UTF-8
// character) to keep within 255 bytes.
std::string NumberedName(std::string_view name, int n);

}  // namespace engine::files
