// SPDX-License-Identifier: MIT
// Peak memory per file size: a process that shows the main window and the
// character set window and opens a file in it, as `rasterling FILE` does,
// against the program's own baseline: for a file that is opened, the same
// process opening a set of one character line, as showing any set costs the
// same whatever its size (the set window grows from its first look to the
// set's view, its report panel shows); for a file that is refused, the same
// process opening nothing. The first row gives those two baselines' peaks.
// Each further row gives the peak beyond its baseline beside the file's
// size, so that the ratio is the multiple of the file's size it cost, for
// files of each kind of line up to the size limit: character lines, blank
// lines, DEFB lines that are no character, comment lines. Files of blank or
// comment lines alone hold no character and are refused, which should cost
// no more than reading them; DEFB lines alone are offered as tables of
// bytes instead; with one character line at the end each is opened. One
// more file holds one DEFB line with a value of ten million digits.
//
// Each case runs in a process of its own: bench_filememory [--child [FILE]]
#include "ChildRun.h"
#include "LargeSets.h"
#include "Timing.h"
#include "document/CharacterDocument.h"
#include "document/SetFile.h"
#include "editor/Main_Unit.h"
#include "setwindow/CharacterSetWindow.h"
#include "setwindow/FileQuestions.h"
#include "fileio/FileAccess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <optional>
#include <vector>

namespace {

constexpr int kBaselineRuns = 5;
constexpr int kRuns = 3;
// A case that takes longer than this once is not run again.
constexpr int kRepeatBelowSeconds = 10;
constexpr double kMiB = 1024.0 * 1024.0;
constexpr qint64 kLongOperand = 10'000'000;

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The child: both windows shown, the file opened, everything painted; then
// the peak so far on standard output as "peak KIB".
int child(int argc, char *argv[], const QString &path)
{
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);   // the list of recent files
    CharacterDocument document;
    SetFile file(&document);
    TForm1 form(&document);
    form.show();
    FileQuestions questions;
    CharacterSetWindow sets(&file, &questions, &form);
    sets.show();
    if (!QTest::qWaitForWindowExposed(&form) || !QTest::qWaitForWindowExposed(&sets))
        qFatal("the windows were not shown");
    if (!path.isEmpty()) {
        // A refused file's message, or the dialog that offers a file's tables,
        // is answered as soon as it shows.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, &answer, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
        answer.start(10);
        sets.openFile(path);
    }
    // Both windows shown and painted, with a file or without: what showing
    // them costs belongs to the baseline, not to the file.
    settle();
    std::printf("peak %ld\n", ChildRun::peakKiB());
    return 0;
}

struct Peak
{
    std::optional<double> mebibytes;
    QString failure;
};

Peak medianPeak(const QStringList &arguments, int runs)
{
    std::vector<long> peaks;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const ChildRun::Outcome outcome = ChildRun::run(arguments);
        long kib = 0;
        if (!outcome.output)
            return {std::nullopt, outcome.failure};
        if (std::sscanf(outcome.output->constData(), "peak %ld", &kib) != 1)
            qFatal("the child reported no peak");
        peaks.push_back(kib);
        if (timer.elapsed() > kRepeatBelowSeconds * 1000)
            break;
    }
    return {double(median(peaks)) / 1024.0, {}};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0) {
        const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
        return ChildRun::limited([&] { return child(argc, argv, path); });
    }

    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    const Peak baseline = medianPeak({QStringLiteral("--child")}, kBaselineRuns);
    const QString path = dir.filePath(QStringLiteral("zeichensatz.asm"));
    LargeSets::writeFile(path, LargeSets::characters(1));
    const Peak setBaseline = medianPeak({QStringLiteral("--child"), path}, kBaselineRuns);
    if (!baseline.mebibytes || !setBaseline.mebibytes)
        qFatal("the baseline could not be measured");
    printRow("peak, a set of one character vs no file", *setBaseline.mebibytes, *baseline.mebibytes, "MiB", "");

    struct Kind
    {
        LargeSets::Lines lines;
        bool oneCharacter;
        const char *name;
        const char *target;
        QList<qint64> sizes;
    };
    const QList<qint64> everySize{1 << 20, 4 << 20, FileAccess::kMaxFileSize};
    const QList<qint64> largest{FileAccess::kMaxFileSize};
    const std::array<Kind, 7> kinds{{
        {LargeSets::Lines::Characters, false, "characters", "ratio <= 3", everySize},
        {LargeSets::Lines::Blank, false, "blank lines", "ratio <= 1 (refused)", everySize},
        // Not refused: their values are offered as tables of bytes, in the
        // dialog that reads them, which is measured up to its showing.
        {LargeSets::Lines::Skipped, false, "skipped DEFB lines", "ratio <= 3 (tables)", everySize},
        {LargeSets::Lines::Comments, false, "comment lines", "ratio <= 1 (refused)", largest},
        {LargeSets::Lines::Blank, true, "blank lines, 1 character", "ratio <= 3", largest},
        {LargeSets::Lines::Comments, true, "comment lines, 1 character", "ratio <= 3", largest},
        {LargeSets::Lines::Skipped, true, "skipped DEFB, 1 character", "ratio <= 3", largest},
    }};
    const auto measureFile = [&](const QByteArray &bytes, const QByteArray &what, const char *target, bool opened) {
        LargeSets::writeFile(path, bytes);
        const Peak peak = medianPeak({QStringLiteral("--child"), path}, kRuns);
        const double over = *(opened ? setBaseline : baseline).mebibytes;
        if (peak.mebibytes)
            printRow(what.constData(), *peak.mebibytes - over, double(bytes.size()) / kMiB, "MiB", target);
        else
            printUnmeasuredRow(what.constData(), qPrintable(peak.failure), target);
    };
    for (const Kind &kind : kinds) {
        for (const qint64 size : kind.sizes) {
            const bool opened = kind.lines == LargeSets::Lines::Characters || kind.oneCharacter;
            measureFile(LargeSets::source(kind.lines, size, kind.oneCharacter),
                        "peak, " + QByteArray::number(size >> 20) + " MiB of " + kind.name + ", vs file size",
                        kind.target, opened);
        }
    }
    measureFile(LargeSets::longOperand(kLongOperand), "peak, one 10 MB value over 255, vs file size", "ratio <= 3",
                true);
    return 0;
}
