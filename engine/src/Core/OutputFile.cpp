#include "Core/OutputFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

int OpenOutputFile(const std::string& path, bool allowTerminal, std::string& problem) {
  // Not truncated yet: what is there may not be ours to empty. Without a
  // reader a FIFO refuses a non-blocking open (ENXIO) instead of waiting.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    problem = errno == ENXIO ? "is not a regular file" : std::strerror(errno);
    return -1;
  }
  struct stat st {};
  const bool statted = ::fstat(fd, &st) == 0;
  const bool regular = statted && S_ISREG(st.st_mode);
  if (!regular && !(allowTerminal && ::isatty(fd))) {
    problem = statted ? "is not a regular file" : std::strerror(errno);
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if ((regular && ::ftruncate(fd, 0) != 0) || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    problem = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace engine
