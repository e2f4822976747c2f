// SPDX-License-Identifier: MIT
#include "setwindow/ProbeText.h"

#include "document/CharacterDocument.h"
#include "setwindow/GlyphPainting.h"

#include <QPaintEvent>
#include <QPainter>

using GlyphPainting::kRealSizePitch;

namespace {

// One dark lamp column between characters and a lamp's width around them, as
// on the display.
constexpr int kBorder = kRealSizePitch;
constexpr int kAdvance = (Glyph::kColumns + 1) * kRealSizePitch;
constexpr qreal kMissingOpacity = 0.4;

const Glyph &missingMark()
{
    static const Glyph mark({0xF1, 0xEE, 0xFE, 0xFD, 0xFB, 0xFF, 0xFB});   // "?"
    return mark;
}

} // namespace

ProbeText::ProbeText(const CharacterDocument *document, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    const auto changed = [this] { update(); };
    connect(document, &CharacterDocument::glyphChanged, this, changed);
    connect(document, &CharacterDocument::characterInserted, this, changed);
    connect(document, &CharacterDocument::characterRemoved, this, changed);
    connect(document, &CharacterDocument::charactersReset, this, changed);
    connect(document, &CharacterDocument::firstCodeChanged, this, changed);
}

void ProbeText::setText(const QString &text)
{
    m_text = text;
    updateGeometry();
    update();
}

QSize ProbeText::sizeHint() const
{
    const int characters = int(qMax<qsizetype>(m_text.size(), 1));
    return {characters * kAdvance - kRealSizePitch + 2 * kBorder, Glyph::kRows * kRealSizePitch + 2 * kBorder};
}

QSize ProbeText::minimumSizeHint() const { return {0, sizeHint().height()}; }

void ProbeText::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    int x = kBorder;
    for (const QChar character : m_text) {
        drawCharacter(painter, {x, kBorder}, character);
        x += kAdvance;
    }
}

void ProbeText::drawCharacter(QPainter &painter, QPoint origin, QChar character) const
{
    const int index = int(character.unicode()) - m_document->firstCode();
    if (index >= 0 && index < m_document->count()) {
        GlyphPainting::drawGlyph(painter, origin, m_document->glyph(index), kRealSizePitch);
        return;
    }
    // A space the set does not have is what a display shows for it: nothing lit.
    GlyphPainting::drawGlyph(painter, origin, Glyph(), kRealSizePitch);
    if (character == u' ')
        return;
    // Any other character missing from the set is a dim question mark, so
    // that a gap in the set is seen and never taken for a space.
    painter.save();
    painter.setOpacity(kMissingOpacity);
    GlyphPainting::drawGlyph(painter, origin, missingMark(), kRealSizePitch);
    painter.restore();
}
