#pragma once
// Copies of the game in child processes, each killed at a moment taken from
// a schedule rather than from the clock: a copy stops itself at a chosen
// step of its settings store's writes (counted over all of them), and there
// the parent sends it a chosen signal.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/Core/SettingsStore.hpp"

namespace testing_support {

// In the child: stop at the `step`-th step of this store's writes (from 0)
// and wait for the parent's signal there. A negative step: never.
inline void StopAtStep(engine::SettingsStore& store, int step) {
  auto seen = std::make_shared<int>(0);
  store.SetStepHook([seen, step](const char*) {
    if ((*seen)++ == step) raise(SIGSTOP);
  });
}

// As the windowed game does (SDL turns them into a quit request): SIGTERM and
// SIGINT only ask the copy to end, after what it is doing. Without
// SA_RESTART, so a signal in the middle of a write interrupts its calls.
inline volatile sig_atomic_t quitAsked = 0;
inline void QuitOnTermAndInt() {
  struct sigaction action {};
  action.sa_handler = [](int) { quitAsked = 1; };
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

struct KilledCopy {
  pid_t pid = -1;
  int signal = SIGKILL;  // sent when the copy stops at its step
  bool stopped = false;  // it reached its step
  int status = 0;        // waitpid's
};

// Runs `body` in a child process; its result is the child's exit status.
inline KilledCopy StartCopy(const std::function<int()>& body, int signal) {
  KilledCopy copy;
  copy.signal = signal;
  copy.pid = fork();
  if (copy.pid == 0) _exit(body());
  return copy;
}

// Waits until every copy has ended; one that stops at its step gets its
// signal there (and a SIGCONT, for a signal that asks it to end).
inline void WaitForCopies(std::vector<KilledCopy*> copies) {
  size_t running = copies.size();
  while (running > 0) {
    int status = 0;
    const pid_t pid = waitpid(-1, &status, WUNTRACED);
    if (pid < 0) return;
    for (KilledCopy* copy : copies) {
      if (copy->pid != pid) continue;
      if (WIFSTOPPED(status)) {
        copy->stopped = true;
        kill(pid, copy->signal);
        kill(pid, SIGCONT);
      } else {
        copy->status = status;
        --running;
      }
    }
  }
}

}  // namespace testing_support
