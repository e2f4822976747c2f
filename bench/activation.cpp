// SPDX-License-Identifier: MIT
// Showing the information dialog: every showing reads the version block, the
// operating system and the memory figures and sets the labels. Beside it, a
// bare show and hide of the same dialog with its facts switched off, as the
// baseline.
#include "Timing.h"
#include "info/Info_Unit.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr int kShowings = 300;

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TfrmInfo dialog;
    dialog.show();   // the first showing lays out and loads fonts: not measured
    dialog.hide();

    const double activation = medianMicroseconds(kShowings, [&dialog](int) {
        dialog.show();
        dialog.hide();
    });
    // The same showing without the facts: the activation handler disconnected.
    QObject::disconnect(&dialog, &TForm::activated, &dialog, &TfrmInfo::FormActivate);
    const double bare = medianMicroseconds(kShowings, [&dialog](int) {
        dialog.show();
        dialog.hide();
    });
    const double factsOnly = medianMicroseconds(kShowings, [&dialog](int) { dialog.FormActivate(); });

    std::printf("information dialog, median of %d showings each (platform %s)\n", kShowings,
                qPrintable(QApplication::platformName()));
    std::printf("  bare show and hide (baseline)     %8.1f us\n", bare);
    std::printf("  show and hide with activation     %8.1f us\n", activation);
    std::printf("  activation alone (facts, labels)  %8.1f us\n", factsOnly);
    std::printf("  ratio to baseline %.2f\n", activation / bare);
    return 0;
}
