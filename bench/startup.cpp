// SPDX-License-Identifier: MIT
// Runs the start-up probe and its baselines in turn, many times, and prints
// the median wall time and peak memory of the probe against each, as rows of
// the benchmarks' table (after its header). Usage: bench_startup PROBE BARE_WINDOW TEXT_WINDOW [RUNS]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "Timing.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char **environ;

namespace {

struct Run
{
    double milliseconds = 0;
    long peakKiB = 0;
    bool ok = false;
};

Run runOnce(const char *program)
{
    char *argv[] = {const_cast<char *>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0)
        return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return {};
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), usage.ru_maxrss, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

struct Subject
{
    const char *label;
    const char *program;
    std::vector<double> milliseconds;
    std::vector<long> peakKiB;

    double time() const { return median(milliseconds); }
    double peakMiB() const { return median(peakKiB) / 1024.0; }
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PROBE BARE_WINDOW TEXT_WINDOW [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 4 ? std::atoi(argv[4]) : 41;
    std::array<Subject, 3> subjects{{{"Rasterling main window", argv[1], {}, {}},
                                     {"bare window (baseline)", argv[2], {}, {}},
                                     {"bare window with one text", argv[3], {}, {}}}};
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
        }
    }
    // The table's header comes first: this benchmark runs first.
    printTableHeader();
    const Subject &probe = subjects[0], &bare = subjects[1], &text = subjects[2];
    printRow("start-up to first paint, vs bare window", probe.time(), bare.time(), "ms", "ratio <= 1.2");
    printRow("start-up to first paint, vs window with text", probe.time(), text.time(), "ms", "");
    printRow("start-up peak memory, vs bare window", probe.peakMiB(), bare.peakMiB(), "MiB", "at most +8 MiB");
    return 0;
}
