// SPDX-License-Identifier: MIT
// The character set window with a large file: the longest the window stays
// frozen (the step and its repaint) while a user opens the file in it,
// chooses characters (far apart, and with the arrow keys in the grid) and
// types into Probetext. Files of the size limit: character lines; blank
// lines; DEFB lines that are no character, whose report the window shows;
// the last two end with one character, so that the file is opened. The
// baseline is the same steps on the template set's 96 characters.
//
// Each file is shown in a process of its own: bench_setwindow [--child FILE]
#include "ChildRun.h"
#include "LargeSets.h"
#include "Timing.h"
#include "document/CharacterDocument.h"
#include "document/SetFile.h"
#include "editor/Main_Unit.h"
#include "setwindow/CharacterSetWindow.h"
#include "sourcefile/FileAccess.h"

#include <QApplication>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<Qt::Key, 4> kArrowKeys{Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up};
constexpr char kTyped[] = " Probe";
constexpr int kBaselineRuns = 3;

// The step and everything it made the window do, its repaint included.
template<typename Step>
double frozenMilliseconds(Step step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The child: the longest freeze of each kind of step on standard output as
// "open MS", "choose MS", "type MS".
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

    const double open = frozenMilliseconds([&] {
        if (!sets.openFile(path))
            qFatal("the file was not opened");
    });

    double choose = 0;
    for (const int index : {document.count() - 1, document.count() / 2, 0})
        choose = std::max(choose, frozenMilliseconds([&] { document.select(index); }));
    auto *grid = sets.findChild<QWidget *>(QStringLiteral("characterGrid"));
    for (const Qt::Key key : kArrowKeys)
        choose = std::max(choose, frozenMilliseconds([&] { QTest::keyClick(grid, key); }));

    auto *probe = sets.findChild<QLineEdit *>(QStringLiteral("probeInput"));
    probe->setFocus();
    probe->end(false);
    double type = 0;
    for (const char letter : std::string_view(kTyped))
        type = std::max(type, frozenMilliseconds([&] { QTest::keyClick(probe, letter); }));

    std::printf("open %f\nchoose %f\ntype %f\n", open, choose, type);
    return 0;
}

struct Freezes
{
    std::optional<std::array<double, 3>> milliseconds;   // open, choose, type
    QString failure;
};

Freezes freezesWith(const QString &path)
{
    const ChildRun::Outcome outcome = ChildRun::run({QStringLiteral("--child"), path});
    if (!outcome.output)
        return {std::nullopt, outcome.failure};
    std::array<double, 3> milliseconds{};
    if (std::sscanf(outcome.output->constData(), "open %lf choose %lf type %lf", &milliseconds[0],
                    &milliseconds[1], &milliseconds[2])
        != 3)
        qFatal("the child reported no freezes");
    return {milliseconds, {}};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0) {
        const QString path = QString::fromLocal8Bit(argv[2]);
        return ChildRun::limited([&] { return child(argc, argv, path); });
    }

    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    const QString small = dir.filePath(QStringLiteral("vorlage.asm"));
    LargeSets::writeFile(small, LargeSets::characters(CharacterSet::kAsciiCount));
    // The small file's steps take a few milliseconds: the median of a few runs.
    std::array<std::vector<double>, 3> baselineRuns;
    for (int run = 0; run < kBaselineRuns; ++run) {
        const Freezes freezes = freezesWith(small);
        if (!freezes.milliseconds)
            qFatal("the baseline could not be measured");
        for (std::size_t step = 0; step < baselineRuns.size(); ++step)
            baselineRuns[step].push_back((*freezes.milliseconds)[step]);
    }
    std::array<double, 3> baseline{};
    for (std::size_t step = 0; step < baseline.size(); ++step)
        baseline[step] = median(baselineRuns[step]);

    struct Case
    {
        LargeSets::Lines lines;
        const char *name;
    };
    const std::array<Case, 3> cases{{
        {LargeSets::Lines::Characters, "characters"},
        {LargeSets::Lines::Blank, "blank lines"},
        {LargeSets::Lines::Skipped, "skipped DEFB"},
    }};
    const std::array<const char *, 3> steps{"open", "choose", "type"};
    for (const Case &c : cases) {
        const QString path = dir.filePath(QStringLiteral("zeichensatz.asm"));
        LargeSets::writeFile(path, LargeSets::source(c.lines, FileAccess::kMaxFileSize, true));
        const Freezes freezes = freezesWith(path);
        for (std::size_t step = 0; step < steps.size(); ++step) {
            const QByteArray what = "set window, 16 MiB of " + QByteArray(c.name) + ": " + steps[step];
            if (freezes.milliseconds)
                printRow(what.constData(), (*freezes.milliseconds)[step], baseline[step], "ms",
                         "at most 100 ms");
            else
                printUnmeasuredRow(what.constData(), qPrintable(freezes.failure), "at most 100 ms");
        }
    }
    return 0;
}
