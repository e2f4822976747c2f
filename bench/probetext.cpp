// SPDX-License-Identifier: MIT
// The Probetext redrawn with a text of 200 characters, in a scroll area as
// wide as the set window usually is: the template set as it is (every
// character 5 columns wide) and each character trimmed to its lamps, as a
// proportional font has them, and a change of the gap. The baseline is the
// same redraw with one character; the target is one frame at 60 Hz.
#include "Timing.h"
#include "document/CharacterDocument.h"
#include "setwindow/ProbeText.h"
#include "sourcefile/ownform/TemplateSet.h"

#include <QApplication>
#include <QScrollArea>
#include <QTest>

namespace {

constexpr int kRuns = 200;
constexpr int kCharacters = 200;
constexpr double kFrameMicroseconds = 16000.0;
constexpr QSize kAreaSize{440, 200};   // the set window at 1366 × 768
const QString kWords = QStringLiteral("Hallo Welt, 5x7 Probe! ");

struct Probe
{
    explicit Probe(const QList<Glyph> &glyphs)
    {
        document.reset(glyphs, CharacterSet::kAsciiFirst);
        area.setWidget(probe);
        area.setWidgetResizable(true);
        area.resize(kAreaSize);
        area.show();
        if (!QTest::qWaitForWindowExposed(&area))
            qFatal("the Probetext was not shown");
    }

    // The median of a redraw after step, in µs.
    template<typename Step>
    double redraw(const QString &text, Step step)
    {
        probe->setText(text);
        QCoreApplication::processEvents();
        return medianMicroseconds(kRuns, [&](int run) {
            step(run);
            probe->repaint();
        });
    }

    CharacterDocument document;
    QScrollArea area;
    ProbeText *probe = new ProbeText(&document);
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QString text;
    while (text.size() < kCharacters)
        text += kWords;
    text.truncate(kCharacters);
    const auto nothing = [](int) {};

    const QList<Glyph> fixed = SourceFile::templateSet().glyphs;
    Probe fixedProbe(fixed);
    const double one = fixedProbe.redraw(text.left(1), nothing);
    const double whole = fixedProbe.redraw(text, nothing);
    const double gapChanged = fixedProbe.redraw(text, [&](int run) { fixedProbe.probe->setGap(1 + run % 3); });

    QList<Glyph> trimmed;
    for (const Glyph &glyph : fixed)
        trimmed.append(glyph.trimmed());
    Probe narrowProbe(trimmed);
    const double narrow = narrowProbe.redraw(text, nothing);

    printRow("Probetext redraw, 200 characters vs one", whole, one, "us", "");
    printRow("Probetext redraw, 200 characters vs frame", whole, kFrameMicroseconds, "us", "<= 1");
    printRow("Probetext redraw, 200 proportional vs fixed", narrow, whole, "us", "");
    printRow("Probetext gap change, 200 characters vs frame", gapChanged, kFrameMicroseconds, "us", "<= 1");
    return 0;
}
