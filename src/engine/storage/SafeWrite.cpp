/*
 * Saves bytes under a checked name in two stages: a temporary file is filled and synced, then
 * moved to its final name. Replacing takes a single rename, while keeping tries the plain name and
 * then numbered ones until a move finds a free one. Both stages unlink the temporary file before
 * reporting a failure as FileError.
 */
#include "engine/storage/SafeWrite.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "engine/storage/Files.hpp"

namespace engine::files {

namespace {

constexpr std::size_t kNameMax = 255;
constexpr int kMaxNumberedTries = 1000;

std::string Failure(std::string_view what, const std::string& path, int error) {
  return std::string(what) + " " + path + ": " + std::strerror(error);
}

// A short name no other writer uses: ".orbul-" and 16 random hex digits.
std::string TemporaryName(std::mt19937_64& random) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = ".orbul-";
  // One 64-bit draw gives the 16 digits, four bits each from the low end; the whole name is always
  // 27 bytes.
  std::uint64_t bits = random();
  for (int i = 0; i < 16; ++i, bits >>= 4) name += kHex[bits & 0xF];
  return name + ".tmp";
}

// Creates and fills the temporary file; answers its path.
std::string WriteTemporary(const std::string& folder, std::span<const std::uint8_t> bytes) {
  std::random_device seed;
  std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string path = Join(folder, TemporaryName(random));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      // Only a name collision is worth another draw; other errors would meet the next name too.
      if (errno == EEXIST) continue;
      throw FileError(Failure("Could not create a file in", folder, errno));
    }
    std::size_t written = 0;
    int error = 0;
    // A write may take fewer bytes than asked, so each round resumes after those already written;
    // an interrupted call is simply repeated.
    while (written < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
      if (n < 0) {
        if (errno == EINTR) continue;
        error = errno;
        break;
      }
      written += static_cast<std::size_t>(n);
    }
    // EINVAL and EROFS mean that the descriptor cannot be synced at all, which does not count as a
    // failed write.
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
    // The descriptor is closed even after a failure, but the first error is the one reported.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
      ::unlink(path.c_str());
      throw FileError(Failure("Could not write", path, error));
    }
    return path;
  }
  throw FileError("Could not create a file in " + folder + ": every temporary name was taken");
}

// Moves `temporary` to `target` unless something is there: 0, or the errno of the failure (EEXIST: taken).
int MoveWithoutReplacing(const std::string& temporary, const std::string& target) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These two codes mean that the file system or kernel lacks this rename, so the link below is
  // tried; any other error is final.
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // A file system without that kind of rename: a hard link is made only where nothing is.
  if (::link(temporary.c_str(), target.c_str()) != 0) return errno;
  ::unlink(temporary.c_str());
  return 0;
}

// Backs up to the start of the UTF-8 character `size` cuts into.
std::size_t WholeCharacters(std::string_view text, std::size_t size) {
  while (size > 0 && size < text.size() && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
  return size;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  // The limit counts bytes, not characters. An embedded NUL is refused because c_str() would end
  // the path there.
  return !name.empty() && name.size() <= kNameMax && name != "." && name != ".." &&
         name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string NumberedName(std::string_view name, int n) {
  const std::size_t dot = name.rfind('.');
  // A dot in first place starts a hidden name, not an extension: ".profile" becomes ".profile-2",
  // while "save.txt" becomes "save-2.txt".
  const bool hasExtension = dot != std::string_view::npos && dot > 0;
  const std::string_view stem = hasExtension ? name.substr(0, dot) : name;
  const std::string_view extension = hasExtension ? name.substr(dot) : std::string_view();
  const std::string suffix = "-" + std::to_string(n) + std::string(extension);
  const std::size_t room = kNameMax > suffix.size() ? kNameMax - suffix.size() : 0;
  // For a 255-byte name ending in ".txt" and n = 2, the suffix takes 6 bytes and leaves room for
  // 249, so the 251-byte stem loses two bytes, or slightly more if the cut falls inside a
  // character.
  const std::size_t keep = stem.size() <= room ? stem.size() : WholeCharacters(stem, room);
  return std::string(stem.substr(0, keep)) + suffix;
}

std::string WriteFileSafely(const std::string& folder, std::string_view name, std::span<const std::uint8_t> bytes,
                            Existing existing) {
  if (!IsPlainFileName(name)) throw FileError("Could not write " + std::string(name) + ": not a plain file name");
  const std::string temporary = WriteTemporary(folder, bytes);
  if (existing == Existing::Replace) {
    const std::string target = Join(folder, name);
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
      // Saved first, since unlink may overwrite errno.
      const int error = errno;
      ::unlink(temporary.c_str());
      throw FileError(Failure("Could not write", target, error));
    }
    return target;
  }
  // The first try uses the plain name, so numbering runs from 2 to 1000. A taken name leaves the
  // temporary file in place, ready for the next try without writing the bytes again.
  for (int n = 1; n <= kMaxNumberedTries; ++n) {
    const std::string target = Join(folder, n == 1 ? std::string(name) : NumberedName(name, n));
    const int error = MoveWithoutReplacing(temporary, target);
    if (error == 0) return target;
    if (error == EEXIST) continue;
    ::unlink(temporary.c_str());
    throw FileError(Failure("Could not write", target, error));
  }
  ::unlink(temporary.c_str());
  throw FileError("Could not write " + Join(folder, name) + ": every numbered name is taken");
}

}  // namespace engine::files
