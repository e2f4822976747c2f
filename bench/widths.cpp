// SPDX-License-Identifier: MIT
// Widths in the character set window with a set of 256 characters: every
// character trimmed to its lit columns in one step (and that step undone),
// each until the grid has been repainted, against the 16.7 ms of one frame
// at 60 Hz; and a repaint of the grid whose characters are narrower than 5
// columns (their hatched bands drawn) against the same grid with every
// character 5 columns wide, the baseline.
#include "LargeSets.h"
#include "PaintCounter.h"
#include "Timing.h"
#include "document/CharacterDocument.h"
#include "document/SetFile.h"
#include "setwindow/CharacterSetWindow.h"
#include "setwindow/FileQuestions.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>
#include <QUndoStack>

namespace {

constexpr int kRuns = 200;
constexpr int kCharacters = 256;
constexpr double kFrameMicroseconds = 16'700.0;

// A file that keeps a width for each character; no form on disk does yet.
class WidthKeeper final : public CharacterDocument::Keeper
{
public:
    std::any insertCharacter(int, const Glyph &, const std::any &) override { return {}; }
    std::any removeCharacter(int, const std::any &) override { return {}; }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);   // the grid's zoom is remembered

    CharacterDocument document;
    SetFile file(&document);
    FileQuestions questions;
    CharacterSetWindow sets(&file, &questions);
    file.newSet(LargeSets::templateCharacters(kCharacters));
    WidthKeeper keeper;
    document.setKeeper(&keeper);
    sets.show();
    if (!QTest::qWaitForWindowExposed(&sets))
        qFatal("the set window was not shown");
    auto *grid = sets.findChild<QWidget *>(QStringLiteral("characterGrid"));
    if (!grid)
        qFatal("the set window has no grid");
    settle();

    const double fullWidths = medianRepaintedMicroseconds(kRuns, [grid](int) { grid->repaint(); });
    const double trim = medianRepaintedMicroseconds(kRuns, [&document](int run) {
        if (run % 2 == 0)
            document.trimWidths(true);
        else
            document.undoStack()->undo();
    });
    document.trimWidths(true);
    settle();
    const double narrow = medianRepaintedMicroseconds(kRuns, [grid](int) { grid->repaint(); });
    // The keeper goes before the file and the document do.
    document.setKeeper(nullptr);

    printRow("trim all widths (256 characters) vs frame", trim, kFrameMicroseconds, "us", "<= 1");
    printRow("set window grid repaint, narrow vs 5 wide", narrow, fullWidths, "us", "about 1");
    return 0;
}
