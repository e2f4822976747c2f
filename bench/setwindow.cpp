// SPDX-License-Identifier: MIT
// The character set window with a large file: the longest the window stays
// frozen (the step and its repaint) while a user opens the file in it,
// chooses characters (far apart, and with the arrow keys in the grid),
// types into Probetext, shows the lines left alone and scrolls to their end,
// and widens and narrows the window (the grid reflows). Opening is also shown
// without the reader's part: what the windows add once the document has the
// characters. Files of the size limit: character lines; blank
// lines; DEFB lines that are no character, whose report the window shows;
// and 200,000 such DEFB lines; all but the first end with one character, so
// that the file is opened. The baseline is the same steps on the template
// set's 96 characters.
//
// Each file is shown in processes of their own, three times, and each step's
// median printed: bench_setwindow [--child FILE]
#include "ChildRun.h"
#include "LargeSets.h"
#include "Timing.h"
#include "document/CharacterDocument.h"
#include "document/SetFile.h"
#include "editor/Main_Unit.h"
#include "setwindow/CharacterSetWindow.h"
#include "setwindow/FileQuestions.h"
#include "fileio/FileAccess.h"
#include "sourcefile/SetSource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QLineEdit>
#include <QScrollBar>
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
constexpr int kRuns = 3;
constexpr int kSkippedLines = 200'000;
constexpr qint64 kHeaderRoom = 160;
constexpr int kWider = 400;   // pixels the window widens by
constexpr std::array<const char *, 6> kSteps{"open", "open, the window's part", "choose", "type", "skipped lines",
                                             "resize"};
using Milliseconds = std::array<double, kSteps.size()>;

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

// The child: the longest freeze of each kind of step on standard output,
// one line each, in the order of kSteps.
int child(int argc, char *argv[], const QString &path)
{
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);   // the list of recent files
    CharacterDocument document;
    // The reader is done once the document takes the characters: connected
    // first, this is the first to hear it; the windows' part follows.
    auto read = std::chrono::steady_clock::now();
    QObject::connect(&document, &CharacterDocument::charactersReset, &document,
                     [&read] { read = std::chrono::steady_clock::now(); });
    SetFile file(&document);
    TForm1 form(&document);
    form.show();
    FileQuestions questions;
    CharacterSetWindow sets(&file, &questions, &form);
    sets.show();
    if (!QTest::qWaitForWindowExposed(&sets))
        qFatal("the set window was not shown");

    Milliseconds frozen{};
    const auto start = std::chrono::steady_clock::now();
    frozen[0] = frozenMilliseconds([&] {
        if (!sets.openFile(path))
            qFatal("the file was not opened");
    });
    frozen[1] = frozen[0] - std::chrono::duration<double, std::milli>(read - start).count();

    for (const int index : {document.count() - 1, document.count() / 2, 0})
        frozen[2] = std::max(frozen[2], frozenMilliseconds([&] { document.select(index); }));
    auto *grid = sets.findChild<QWidget *>(QStringLiteral("characterGrid"));
    for (const Qt::Key key : kArrowKeys)
        frozen[2] = std::max(frozen[2], frozenMilliseconds([&] { QTest::keyClick(grid, key); }));

    auto *probe = sets.findChild<QLineEdit *>(QStringLiteral("probeInput"));
    probe->setFocus();
    probe->end(false);
    for (const char letter : std::string_view(kTyped))
        frozen[3] = std::max(frozen[3], frozenMilliseconds([&] { QTest::keyClick(probe, letter); }));

    // Where the window has no list of the lines (before it had one), nothing to show.
    auto *details = sets.findChild<QAbstractButton *>(QStringLiteral("btnReportDetails"));
    auto *list = sets.findChild<QListView *>(QStringLiteral("lstSkippedLines"));
    if (details && details->isVisible() && list) {
        frozen[4] = frozenMilliseconds([&] { details->click(); });
        frozen[4] = std::max(frozen[4], frozenMilliseconds([&] {
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        }));
    }

    const QSize size = sets.size();
    frozen[5] = frozenMilliseconds([&] { sets.resize(size.width() + kWider, size.height()); });
    frozen[5] = std::max(frozen[5], frozenMilliseconds([&] { sets.resize(size); }));

    for (const double milliseconds : frozen)
        std::printf("%f\n", milliseconds);
    return 0;
}

struct Freezes
{
    std::optional<Milliseconds> milliseconds;
    QString failure;
};

Freezes freezesWith(const QString &path)
{
    const ChildRun::Outcome outcome = ChildRun::run({QStringLiteral("--child"), path});
    if (!outcome.output)
        return {std::nullopt, outcome.failure};
    const QList<QByteArray> lines = outcome.output->trimmed().split('\n');
    if (lines.size() != qsizetype(kSteps.size()))
        qFatal("the child reported no freezes");
    Milliseconds milliseconds{};
    for (std::size_t step = 0; step < kSteps.size(); ++step)
        milliseconds[step] = lines[qsizetype(step)].toDouble();
    return {milliseconds, {}};
}

// Each step's median over a few children: a first opening in a fresh
// process is one sample, and one sample moves with whatever else the
// machine does.
Freezes medianFreezesWith(const QString &path)
{
    std::array<std::vector<double>, kSteps.size()> runs;
    for (int run = 0; run < kRuns; ++run) {
        const Freezes freezes = freezesWith(path);
        if (!freezes.milliseconds)
            return freezes;
        for (std::size_t step = 0; step < runs.size(); ++step)
            runs[step].push_back((*freezes.milliseconds)[step]);
    }
    Milliseconds milliseconds{};
    for (std::size_t step = 0; step < milliseconds.size(); ++step)
        milliseconds[step] = median(runs[step]);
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
    const Freezes baselineFreezes = medianFreezesWith(small);
    if (!baselineFreezes.milliseconds)
        qFatal("the baseline could not be measured");
    const Milliseconds &baseline = *baselineFreezes.milliseconds;

    struct Case
    {
        LargeSets::Lines lines;
        const char *name;
        qint64 size;
    };
    // The lines' bytes, the header's and the one character's: about that many lines.
    qint64 skippedSize = kHeaderRoom;
    for (int line = 0; line < kSkippedLines; ++line)
        skippedSize += LargeSets::skippedLine(line).size();
    const std::array<Case, 4> cases{{
        {LargeSets::Lines::Characters, "16 MiB of characters", FileAccess::kMaxFileSize},
        {LargeSets::Lines::Blank, "16 MiB of blank lines", FileAccess::kMaxFileSize},
        {LargeSets::Lines::Skipped, "16 MiB of skipped DEFB", FileAccess::kMaxFileSize},
        {LargeSets::Lines::Skipped, "200,000 skipped DEFB", skippedSize},
    }};
    for (const Case &c : cases) {
        const QString path = dir.filePath(QStringLiteral("zeichensatz.asm"));
        LargeSets::writeFile(path, LargeSets::source(c.lines, c.size, true));
        const Freezes freezes = medianFreezesWith(path);
        for (std::size_t step = 0; step < kSteps.size(); ++step) {
            const QByteArray what = "set window, " + QByteArray(c.name) + ": " + kSteps[step];
            if (freezes.milliseconds)
                printRow(what.constData(), (*freezes.milliseconds)[step], std::max(baseline[step], 0.1), "ms",
                         "at most 100 ms");
            else
                printUnmeasuredRow(what.constData(), qPrintable(freezes.failure), "at most 100 ms");
        }
    }
    return 0;
}
