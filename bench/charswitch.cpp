// SPDX-License-Identifier: MIT
// Choosing another character of a large set while the main window shows it:
// the document changes its current character and the window repaints the
// lamps, preview lamps and row codes that differ. Beside it, one lamp switch
// by a click on the same window, as the baseline: choosing a character should
// cost about as much as the few lamps it changes.
#include "PaintCounter.h"
#include "Timing.h"
#include "document/CharacterDocument.h"
#include "editor/Main_Unit.h"
#include "sourcefile/ownform/TemplateSet.h"

#include <QApplication>
#include <QTest>

namespace {

constexpr int kRuns = 2000;
constexpr int kCharacters = 4096;
// 'A' and 'B' of the template: 6 lamps in 3 rows differ.
constexpr int kFirstChoice = 'A' - CharacterSet::kAsciiFirst;
constexpr int kSecondChoice = 'B' - CharacterSet::kAsciiFirst;

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    TForm1 form;
    const QList<Glyph> ascii = SourceFile::templateSet().glyphs;
    QList<Glyph> glyphs;
    glyphs.reserve(kCharacters);
    for (int i = 0; i < kCharacters; ++i)
        glyphs.append(ascii.at(i % ascii.size()));
    form.document()->reset(glyphs, CharacterSet::kAsciiFirst);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        qFatal("the window was not shown");

    auto *lamp = form.findChild<QWidget *>(MainDesign::gridLampName(3, 2, false));
    const QPoint lampCentre = lamp->mapTo(&form, lamp->rect().center());
    const double switched = medianRepaintedMicroseconds(
        kRuns, [&](int) { QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, lampCentre); });

    CharacterDocument *document = form.document();
    const double chosen = medianRepaintedMicroseconds(
        kRuns, [&](int run) { document->select(run % 2 == 0 ? kSecondChoice : kFirstChoice); });

    printRow("switch character vs lamp switch", chosen, switched, "us", "");
    return 0;
}
