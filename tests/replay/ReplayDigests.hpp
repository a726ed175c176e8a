#pragma once
// A digest of each replay's play, kept in tests/replay/ReplayDigests.txt, so
// that drift which still beats a level is seen. When play is meant to
// change, refresh the file on purpose:
//   WARPLING_REPLAY_DIGESTS=refresh ctest --preset ci -L replay -j8
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

namespace replay_digests {

inline const char* const FILE_PATH = WARPLING_SOURCE_DIR "/tests/replay/ReplayDigests.txt";
inline const char* const REFRESH_COMMAND = "WARPLING_REPLAY_DIGESTS=refresh ctest --preset ci -L replay -j8";

inline bool Refreshing() {
  const char* v = std::getenv("WARPLING_REPLAY_DIGESTS");
  return v && std::string(v) == "refresh";
}

// FNV-1a, 64 bits, over the lines fed in order: a fingerprint, not a secret.
class Digest {
 public:
  void Add(const std::string& line) {
    for (unsigned char c : line) Mix(c);
    Mix('\n');
  }
  std::string Hex() const {
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h_));
    return out;
  }

 private:
  void Mix(unsigned char c) { h_ = (h_ ^ c) * 0x100000001b3ull; }
  uint64_t h_ = 0xcbf29ce484222325ull;
};

// "Level7 0123456789abcdef" lines, by level number.
inline std::map<int, std::string> Parse(const std::string& text) {
  std::map<int, std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string name, digest;
    if (fields >> name >> digest && name.rfind("Level", 0) == 0) out[std::atoi(name.c_str() + 5)] = digest;
  }
  return out;
}

inline std::string ReadAll(int fd) {
  std::string text;
  char buf[4096];
  ssize_t n;
  lseek(fd, 0, SEEK_SET);
  while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  return text;
}

// The stored digest of a level's replay, or "" when none is stored.
inline std::string Stored(int level) {
  const int fd = open(FILE_PATH, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  flock(fd, LOCK_SH);
  const auto all = Parse(ReadAll(fd));
  close(fd);
  auto it = all.find(level);
  return it == all.end() ? "" : it->second;
}

// Replaces one level's digest; the replay tests run in parallel, so each
// holds the file's lock while it rewrites it. False when it cannot be written.
inline bool Store(int level, const std::string& digest) {
  const int fd = open(FILE_PATH, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  flock(fd, LOCK_EX);
  auto all = Parse(ReadAll(fd));
  all[level] = digest;
  std::string text =
      "# The digest of each level's replay, written by the replay test. Refresh on purpose when play is\n"
      "# meant to change: " +
      std::string(REFRESH_COMMAND) + "\n";
  for (const auto& [n, d] : all) text += "Level" + std::to_string(n) + " " + d + "\n";
  bool ok = ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0 &&
            write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ok = fsync(fd) == 0 && ok;
  close(fd);
  return ok;
}

}  // namespace replay_digests
