// Running a test helper program on Linux: posix_spawn (its output into files when asked), then waitpid
// polled until the time limit.
#include "Support/ChildProcess.hpp"

#include <csignal>
#include <thread>

#include <fcntl.h>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace om::test {

namespace {

std::optional<int> spawnAndWait(const std::string& program, const std::vector<std::string>& arguments,
                                std::chrono::milliseconds limit, const posix_spawn_file_actions_t* actions) {
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), actions, nullptr, argv.data(), environ) != 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return std::nullopt;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

} // namespace

std::optional<int> runChild(const std::string& program, const std::vector<std::string>& arguments,
                            std::chrono::milliseconds limit) {
    return spawnAndWait(program, arguments, limit, nullptr);
}

ChildRun runChildCapturing(const std::string& program, const std::vector<std::string>& arguments,
                           std::chrono::milliseconds limit, const std::string& scratch) {
    const std::string outPath = scratch + ".out", errPath = scratch + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ChildRun run;
    run.status = spawnAndWait(program, arguments, limit, &actions);
    posix_spawn_file_actions_destroy(&actions);
    run.out = readWholeFile(outPath);
    run.err = readWholeFile(errPath);
    return run;
}

} // namespace om::test
