// murgo-headless as a whole process: from its start to the end of a one-step run of a
// three-line program (start-up, option parsing, the derivative's set-up, the assembly, one step
// and the exit), the time a script pays for each call.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

bool RunQuietly(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_HeadlessStartUpToFirstStep(benchmark::State& state) {
  const std::string source = std::string(P_tmpdir) + "/murgo_startup_bench.asm";
  {
    std::ofstream out(source);
    out << "        org  $4000\nstart   ldaa #1\n        bra  start\n";
  }
  const std::vector<std::string> arguments = {MURGO_HEADLESS, "--uc", "712", "--source", source,
                                              "--steps", "1"};
  for (auto _ : state) {
    if (!RunQuietly(arguments)) {
      state.SkipWithError("murgo-headless did not run");
      break;
    }
  }
  std::remove(source.c_str());
  std::remove((source.substr(0, source.size() - 3) + "s19").c_str());
}

BENCHMARK(BM_HeadlessStartUpToFirstStep)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace


