// SPDX-License-Identifier: MIT
// Peak memory per file size: a process that shows the main window and the
// character set window and opens a file in it, as `rasterling FILE` does,
// against the same process opening nothing (the program's own baseline).
// Each row gives the peak beyond that baseline beside the file's size, so
// that the ratio is the multiple of the file's size it cost, for files of
// each kind of line up to the size limit: character lines, blank lines, DEFB
// lines that are no character. The last two hold no character and are
// refused, which should cost no more than reading them.
//
// Each case runs in a process of its own: bench_filememory [--child [FILE]]
#include "ChildRun.h"
#include "LargeSets.h"
#include "Timing.h"
#include "document/CharacterDocument.h"
#include "document/SetFile.h"
#include "editor/Main_Unit.h"
#include "setwindow/CharacterSetWindow.h"
#include "sourcefile/FileAccess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <array>
#include <optional>
#include <vector>

namespace {

constexpr int kBaselineRuns = 5;
constexpr int kRuns = 3;
// A case that takes longer than this once is not run again.
constexpr int kRepeatBelowSeconds = 10;
constexpr double kMiB = 1024.0 * 1024.0;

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
    CharacterSetWindow sets(&file, &form);
    sets.show();
    if (!QTest::qWaitForWindowExposed(&sets))
        qFatal("the set window was not shown");
    if (!path.isEmpty()) {
        // A refused file's message is answered as soon as it shows.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, &answer, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
        answer.start(10);
        sets.openFile(path);
        settle();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak %ld\n", usage.ru_maxrss);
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
    if (!baseline.mebibytes)
        qFatal("the baseline could not be measured");

    struct Kind
    {
        LargeSets::Lines lines;
        const char *name;
        const char *target;
    };
    const std::array<Kind, 3> kinds{{
        {LargeSets::Lines::Characters, "characters", "ratio <= 3"},
        {LargeSets::Lines::Blank, "blank lines", "ratio <= 1 (refused)"},
        {LargeSets::Lines::Skipped, "skipped DEFB lines", "ratio <= 1 (refused)"},
    }};
    const std::array<qint64, 3> sizes{1 << 20, 4 << 20, FileAccess::kMaxFileSize};
    for (const Kind &kind : kinds) {
        for (const qint64 size : sizes) {
            const QString path = dir.filePath(QStringLiteral("zeichensatz.asm"));
            LargeSets::writeFile(path, LargeSets::source(kind.lines, size));
            const QByteArray what = "peak, " + QByteArray::number(size >> 20) + " MiB of " + kind.name
                                    + ", vs file size";
            const Peak peak = medianPeak({QStringLiteral("--child"), path}, kRuns);
            if (peak.mebibytes)
                printRow(what.constData(), *peak.mebibytes - *baseline.mebibytes, double(size) / kMiB, "MiB",
                         kind.target);
            else
                printUnmeasuredRow(what.constData(), qPrintable(peak.failure), kind.target);
        }
    }
    return 0;
}
