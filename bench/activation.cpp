// SPDX-License-Identifier: MIT
// Showing the information dialog: every showing reads the version block, the
// operating system and the memory figures and sets the labels. Beside it, a
// bare show and hide of the same dialog with its facts switched off, as the
// baseline.
#include "Timing.h"
#include "info/Info_Unit.h"

#include <QApplication>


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

    printRow("dialog shown with its facts, vs bare show", activation, bare, "us", "at most 1000 us");
    printRow("dialog facts and labels alone, vs bare show", factsOnly, bare, "us", "");
    return 0;
}
