// SPDX-License-Identifier: MIT
// Showing the information dialog: every showing reads the version block, the
// operating system and the memory figures and sets the labels. Beside it, a
// bare show and hide of the same dialog with its facts switched off, as the
// baseline.
#include "info/Info_Unit.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kShowings = 300;

template<typename Step>
double medianMicroseconds(Step step)
{
    std::vector<double> samples;
    samples.reserve(kShowings);
    for (int i = 0; i < kShowings; ++i) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
        samples.push_back(elapsed.count());
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TfrmInfo dialog;
    dialog.show();   // the first showing lays out and loads fonts: not measured
    dialog.hide();

    const double activation = medianMicroseconds([&dialog] {
        dialog.show();
        dialog.hide();
    });
    // The same showing without the facts: the activation handler disconnected.
    QObject::disconnect(&dialog, &TForm::activated, &dialog, &TfrmInfo::FormActivate);
    const double bare = medianMicroseconds([&dialog] {
        dialog.show();
        dialog.hide();
    });
    const double factsOnly = medianMicroseconds([&dialog] { dialog.FormActivate(); });

    std::printf("information dialog, median of %d showings each (platform %s)\n", kShowings,
                qPrintable(QApplication::platformName()));
    std::printf("  bare show and hide (baseline)     %8.1f us\n", bare);
    std::printf("  show and hide with activation     %8.1f us\n", activation);
    std::printf("  activation alone (facts, labels)  %8.1f us\n", factsOnly);
    std::printf("  ratio to baseline %.2f\n", activation / bare);
    return 0;
}
