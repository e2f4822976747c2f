// SPDX-License-Identifier: MIT
// Starts the start-up probe and its two baselines in turn, many times, and
// prints as rows of the benchmarks' table (after its header) what a user
// sees: the median time from starting the process to its window's first
// paint, the peak memory until then, and the program's first Ctrl+I to the
// dialog's first paint. Usage: bench_startup PROBE BARE_WINDOW TEXT_WINDOW [RUNS]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Timing.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Run
{
    double milliseconds = 0;   // start of the process to the first paint
    long peakKiB = 0;          // at the first paint
    double dialogMicroseconds = 0;
    double bareDialogMicroseconds = 0;
    bool ok = false;
};

// What the probe wrote to standard output.
std::string outputOf(const char *program, pid_t *pid)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    char *argv[] = {const_cast<char *>(program), nullptr};
    const int spawned = posix_spawn(pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    if (spawned == 0) {
        char buffer[256];
        ssize_t got = 0;
        while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
            output.append(buffer, std::size_t(got));
    } else {
        *pid = 0;
    }
    close(pipeEnds[0]);
    return output;
}

Run runOnce(const char *program)
{
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const std::string output = outputOf(program, &pid);
    int status = 0;
    if (pid == 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    Run run;
    long long paintNanoseconds = 0;
    if (std::sscanf(output.c_str(), "paint %lld %ld", &paintNanoseconds, &run.peakKiB) != 2)
        return {};
    const auto startNanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    run.milliseconds = double(paintNanoseconds - startNanoseconds) / 1e6;
    const std::size_t dialogLine = output.find("dialog ");
    if (dialogLine != std::string::npos)
        std::sscanf(output.c_str() + dialogLine, "dialog %lf %lf", &run.dialogMicroseconds,
                    &run.bareDialogMicroseconds);
    run.ok = true;
    return run;
}

struct Subject
{
    const char *program;
    std::vector<double> milliseconds;
    std::vector<long> peakKiB;
    std::vector<double> dialogMilliseconds;
    std::vector<double> bareDialogMilliseconds;

    double time() const { return median(milliseconds); }
    double peak() const { return double(median(peakKiB)); }
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PROBE BARE_WINDOW TEXT_WINDOW [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 4 ? std::atoi(argv[4]) : 41;
    std::array<Subject, 3> subjects{{{argv[1], {}, {}, {}, {}}, {argv[2], {}, {}, {}, {}}, {argv[3], {}, {}, {}, {}}}};
    for (int i = 0; i < runs; ++i) {
        // Interleaved, so that whatever else the machine does falls on all alike.
        for (Subject &subject : subjects) {
            const Run run = runOnce(subject.program);
            if (!run.ok) {
                std::fprintf(stderr, "a start-up run of %s failed\n", subject.program);
                return 1;
            }
            subject.milliseconds.push_back(run.milliseconds);
            subject.peakKiB.push_back(run.peakKiB);
            subject.dialogMilliseconds.push_back(run.dialogMicroseconds / 1000.0);
            subject.bareDialogMilliseconds.push_back(run.bareDialogMicroseconds / 1000.0);
        }
    }
    // The table's header comes first: this benchmark runs first.
    printTableHeader();
    const Subject &probe = subjects[0], &bare = subjects[1], &text = subjects[2];
    printRow("start-up to first paint, vs bare window", probe.time(), bare.time(), "ms", "");
    printRow("start-up to first paint, vs one-label window", probe.time(), text.time(), "ms", "ratio <= 1.05");
    // In KiB: the target is a fraction of a MiB.
    printRow("peak memory at first paint, vs bare window", probe.peak(), bare.peak(), "KiB", "");
    printRow("peak memory at first paint, vs one-label window", probe.peak(), text.peak(), "KiB",
             "at most +512 KiB");
    // A new window's first showing costs the window system's round trips; the
    // program's own work for the dialog must fit into one frame beyond it.
    printRow("first Ctrl+I to dialog painted, vs new window", median(probe.dialogMilliseconds),
             median(probe.bareDialogMilliseconds), "ms", "at most +16 ms");
    return 0;
}
