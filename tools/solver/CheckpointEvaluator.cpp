/*
 * Plays many plans at once by forking instead of restarting the game. Evaluate starts one worker
 * per prefix, at most workers_ at a time; RunWorker plays that prefix on its inherited copy of
 * origin_, then forks a child per extension to play the rest. Results come back as Records through
 * one shared pipe, and the parent files them by index while it reaps workers. A slot whose record
 * never arrives keeps the failed outcome it was filled with.
 */
#include "CheckpointEvaluator.hpp"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "Progress.hpp"

namespace solver {

namespace {
// Crosses the pipe as raw bytes, which works because both ends are the same program; keep it free
// of pointers and owning members.
struct Record {
  int prefix, extension;
  Outcome outcome;
};
static_assert(sizeof(Record) < PIPE_BUF, "records must reach the pipe whole");

void WriteAll(int fd, const Record& r) {
  // Under PIPE_BUF a write is atomic, so records of many processes never interleave.
  if (write(fd, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(3);
}
}  // namespace

CheckpointEvaluator::CheckpointEvaluator(SimulationSetup setup, std::vector<Waypoint> waypoints, LevelGoal goal,
                                         int workers, long settleFrames)
    : setup_(std::move(setup)),
      waypoints_(std::move(waypoints)),
      goal_(std::move(goal)),
      workers_(workers < 1 ? 1 : workers),
      settleFrames_(settleFrames),
      origin_(std::make_unique<Simulation>(setup_)) {}

CheckpointEvaluator::~CheckpointEvaluator() = default;

void CheckpointEvaluator::RunWorker(int out, int index, const InputPlan& prefix,
                                    const std::vector<Segment>& extensions) {
  try {
    Simulation& sim = *origin_;
    Progress progress(waypoints_, goal_);
    sim.SetScript(prefix.ToScript(false));
    // Observed once before any frame, so a waypoint already in reach at the start counts even with
    // an empty prefix.
    progress.Observe(sim);
    while (sim.FramesRun() < prefix.Frames() && !progress.Over()) {
      sim.RunFrame();
      progress.Observe(sim);
    }
    for (size_t j = 0; j < extensions.size(); ++j) {
      // The run ended inside the prefix, so every extension shares its outcome and needs no fork.
      if (progress.Over()) {
        WriteAll(out, {index, static_cast<int>(j), progress.Current()});
        continue;
      }
      std::fflush(nullptr);
      const pid_t child = fork();
      if (child < 0) _exit(4);
      if (child == 0) {
        // The full plan is handed over, but SetScript drops the commands of frames already run, so
        // only the extension is still to play.
        const InputPlan plan = prefix.With(extensions[j]);
        sim.SetScript(plan.ToScript(true));
        while (sim.FramesRun() < plan.Frames() && !progress.Over()) {
          sim.RunFrame();
          progress.Observe(sim);
        }
        // Position and waypoints are taken at the end of the input; the wait below adds only how
        // the level ended.
        Outcome o = progress.Current();
        o.frames = plan.Frames();
        if (progress.AllWaypointsReached())
          for (long settle = 0; settle < settleFrames_ && !progress.Over(); ++settle) {
            sim.RunFrame();
            progress.Observe(sim);
          }
        const Outcome& settled = progress.Current();
        o.finished = settled.finished, o.endFrame = settled.endFrame;
        o.failed = o.failed || (settled.failed && !settled.finished);
        WriteAll(out, {index, static_cast<int>(j), o});
        _exit(0);
      }
      int status = 0;
      // Waiting here keeps one child per worker, so workers_ also bounds the plans being played at
      // once.
      waitpid(child, &status, 0);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "warpling-solve: %s\n", e.what());
    _exit(5);
  }
  _exit(0);
}

std::vector<std::vector<Outcome>> CheckpointEvaluator::Evaluate(const std::vector<InputPlan>& prefixes,
                                                                const std::vector<Segment>& extensions) {
  Outcome missing;
  missing.failed = true;  // a process that died says nothing; its candidates count as lost
  std::vector<std::vector<Outcome>> results(prefixes.size(), std::vector<Outcome>(extensions.size(), missing));
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("no pipe for the search's workers");
  size_t next = 0;
  int running = 0;
  auto readRecords = [&](int timeoutMs) {
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN)) {
      Record r;
      if (read(fds[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) break;
      results.at(r.prefix).at(r.extension) = r.outcome;
      timeoutMs = 0;
    }
  };
  while (next < prefixes.size() || running > 0) {
    while (running < workers_ && next < prefixes.size()) {
      // Workers flush their stdio themselves, so text still buffered here would be printed again
      // by each of them.
      std::fflush(nullptr);
      const pid_t worker = fork();
      if (worker < 0) throw std::runtime_error("cannot start a search worker");
      if (worker == 0) {
        close(fds[0]);
        // Does not return, so a worker never carries on with this loop.
        RunWorker(fds[1], static_cast<int>(next), prefixes[next], extensions);
      }
      ++running;
      ++next;
    }
    // Draining while workers run keeps them from blocking on a full pipe. Only the first poll
    // waits, up to 20 ms.
    readRecords(20);
    int status = 0;
    while (running > 0 && waitpid(-1, &status, WNOHANG) > 0) --running;
  }
  // The last workers may have written between the final read and being reaped.
  readRecords(0);
  close(fds[0]);
  close(fds[1]);
  candidates_ += static_cast<long>(prefixes.size() * extensions.size());
  return results;
}

}  // namespace solver
