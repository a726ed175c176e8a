#pragma once
// Engine-private: opening a file the program writes (a trace, a screenshot)
// at a path it was given.
#include <string>

namespace engine {

// A descriptor open for writing on a regular file, made or emptied, or
// with `allowTerminal` on a terminal. A FIFO, a device or a folder is
// refused, and opening never waits for a reader. -1 with `problem` set when
// refused or failed.
int OpenOutputFile(const std::string& path, bool allowTerminal, std::string& problem);

}  // namespace engine
