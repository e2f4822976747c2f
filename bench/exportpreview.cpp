// SPDX-License-Identifier: MIT
// The export dialog with a set of 100,000 characters: a keystroke in the
// name and a change of an option, each until the preview has been repainted.
// Beside them, a keystroke in a bare line edit whose text a label shows, as
// the baseline, and the 16 ms of one frame at 60 Hz, the target.
#include "LargeSets.h"
#include "PaintCounter.h"
#include "Timing.h"
#include "setwindow/ExportDialog.h"
#include "setwindow/FileQuestions.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

namespace {

constexpr int kRuns = 40;
constexpr int kCharacters = 100000;
constexpr double kFrameMicroseconds = 16000.0;
constexpr qint64 kGiveUpMilliseconds = 60000;

// Types a letter and takes it back again, in turns.
void typeOrErase(QLineEdit *edit, int run)
{
    QTest::keyClick(edit, run % 2 == 0 ? Qt::Key_X : Qt::Key_Backspace);
}

// Runs step kRuns times, each until target has been painted again.
template<typename Step>
double medianUntilPainted(QWidget *target, Step step)
{
    PaintCounter counter;
    target->installEventFilter(&counter);
    const double median = medianMicroseconds(kRuns, [&](int run) {
        const int before = counter.paints;
        step(run);
        QElapsedTimer waited;
        waited.start();
        while (counter.paints == before) {
            if (waited.hasExpired(kGiveUpMilliseconds))
                qFatal("no repaint after %lld ms", kGiveUpMilliseconds);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
    });
    target->removeEventFilter(&counter);
    return median;
}

void show(QWidget &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window was not shown");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The dialog remembers its options; not in the user's configuration.
    QStandardPaths::setTestModeEnabled(true);

    QWidget bare;
    auto *edit = new QLineEdit(&bare);
    auto *label = new QLabel(&bare);
    auto *layout = new QVBoxLayout(&bare);
    layout->addWidget(edit);
    layout->addWidget(label);
    QObject::connect(edit, &QLineEdit::textChanged, label, &QLabel::setText);
    show(bare);
    edit->setFocus();
    const double baseline = medianUntilPainted(label, [&](int run) { typeOrErase(edit, run); });

    const CharacterSet set = LargeSets::templateCharacters(kCharacters);
    ExportOptions options;
    options.language = ExportOptions::Language::C;
    options.comments = true;
    ExportDialog::storeOptions(options);
    FileQuestions questions;
    ExportDialog dialog(set, QStringLiteral("/tmp/font.asm"), &questions);
    show(dialog);
    auto *name = dialog.findChild<QLineEdit *>();
    auto *preview = dialog.findChild<QAbstractScrollArea *>(QStringLiteral("exportPreview"));
    if (!name || !preview)
        qFatal("the dialog has no name field or no preview");
    name->setFocus();
    const double typed = medianUntilPainted(preview->viewport(), [&](int run) { typeOrErase(name, run); });

    auto *comments = dialog.findChild<QCheckBox *>();
    const double changed = medianUntilPainted(preview->viewport(), [&](int) { comments->toggle(); });

    // Before the preview made only the lines it shows, with comments in C
    // a keystroke took 9.1 s (569 frames) and an option change 4.3 s.
    printRow("export preview keystroke (100k) vs line edit", typed, baseline, "us", "");
    printRow("export preview keystroke vs frame (16 ms)", typed, kFrameMicroseconds, "us", "<= 1 (was 569)");
    printRow("export preview option change vs frame", changed, kFrameMicroseconds, "us", "<= 1 (was 266)");
    return 0;
}
