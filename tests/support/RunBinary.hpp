/*
 * Builds one shell command from quoted arguments, runs it and gathers what came back. Output is
 * read through popen's pipe while errors go to a file in a temporary folder, so the two don't mix.
 */
#pragma once
// Runs the warpling binary and collects its exit status, output and errors.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "TempAssets.hpp"

namespace testing_support {

struct RunResult {
  int status = -1;
  std::string out, err;
  // Only text ended by a newline counts: "a\nb" gives just "a".
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < out.size(); ++i)
      if (out[i] == '\n') {
        lines.push_back(out.substr(start, i - start));
        start = i + 1;
      }
    return lines;
  }
};

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  // A quote closes the string, adds an escaped quote and reopens it.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// `shell` runs first in the shell that starts the program (limits, traps).
inline RunResult RunWarpling(const std::vector<std::string>& args, const std::string& shell = "") {
  TempDir tmp;
  std::string cmd = (shell.empty() ? "" : shell + "; exec ") + Quote(WARPLING_BINARY);
  for (auto& a : args) cmd += " " + Quote(a);
  cmd += " 2>" + Quote((tmp.Path() / "err").string());
  RunResult r;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int raw = pclose(p);
    // The -1 also stands for a process ended by a signal, not by an exit.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  r.err = tmp.Read("err");
  return r;
}

}  // namespace testing_support
