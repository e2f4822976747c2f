// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// The middle value of a set of samples.
template<typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs step the given number of times and returns the median duration in µs.
template<typename Step>
double medianMicroseconds(int runs, Step step)
{
    std::vector<double> samples;
    samples.reserve(std::size_t(runs));
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        step(i);
        const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
        samples.push_back(elapsed.count());
    }
    return median(std::move(samples));
}

// Runs each step in turn, runs times over, and returns each one's median
// duration in µs. For steps that wait for the disk: on a machine shared with
// other builds a sync takes ten times as long for seconds at a time, and
// steps measured one block after the other would each meet another moment.
inline std::vector<double> medianMicrosecondsInTurn(int runs, std::initializer_list<std::function<void(int)>> steps)
{
    std::vector<std::vector<double>> samples(steps.size());
    for (int i = 0; i < runs; ++i) {
        std::size_t index = 0;
        for (const auto &step : steps) {
            const auto start = std::chrono::steady_clock::now();
            step(i);
            const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
            samples[index++].push_back(elapsed.count());
        }
    }
    std::vector<double> medians;
    for (std::vector<double> &each : samples)
        medians.push_back(median(std::move(each)));
    return medians;
}

// One row of the benchmarks' common table: what was measured, its figure and
// the baseline's from the same run, their ratio, and the target if any.
inline void printRow(const char *what, double measured, double baseline, const char *unit, const char *target)
{
    std::printf("| %-48s | %10.1f %-3s | %10.1f %-3s | %6.2f | %-22s |\n", what, measured, unit, baseline, unit,
                measured / baseline, target);
    std::fflush(stdout);
}

// A row whose case could not be measured, with the reason in the figure's place.
inline void printUnmeasuredRow(const char *what, const char *reason, const char *target)
{
    std::printf("| %-48s | %14s | %14s | %6s | %-22s |\n", what, reason, "", "", target);
    std::fflush(stdout);
}

inline void printTableHeader()
{
    std::printf("| %-48s | %-14s | %-14s | %-6s | %-22s |\n", "benchmark (medians)", "measured", "baseline",
                "ratio", "target");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(50, '-').c_str(), std::string(16, '-').c_str(),
                std::string(16, '-').c_str(), std::string(8, '-').c_str(), std::string(24, '-').c_str());
}
