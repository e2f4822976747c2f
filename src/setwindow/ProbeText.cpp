// SPDX-License-Identifier: MIT
#include "setwindow/ProbeText.h"

#include "charset/CharacterSet.h"
#include "document/CharacterDocument.h"
#include "setwindow/GlyphPainting.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

using GlyphPainting::kRealSizePitch;

namespace {

// A lamp's width of black around the text, as on the display.
constexpr int kMarginInPitches = 1;
constexpr int kHeightInPitches = Glyph::kRows + 2 * kMarginInPitches;
constexpr qreal kMissingOpacity = 0.4;
constexpr int kSpace = 0x20;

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
    // A character of another width moves those after it, and the text's width changes.
    connect(document, &CharacterDocument::glyphChanged, this, &ProbeText::changed);
    connect(document, &CharacterDocument::characterInserted, this, &ProbeText::changed);
    connect(document, &CharacterDocument::characterRemoved, this, &ProbeText::changed);
    connect(document, &CharacterDocument::charactersReset, this, &ProbeText::changed);
    connect(document, &CharacterDocument::firstCodeChanged, this, &ProbeText::changed);
}

QList<int> ProbeText::codesOf(const QString &text) { return TextColumns::codesOf(text); }

void ProbeText::setText(const QString &text)
{
    m_text = text;
    m_codes = codesOf(text);
    changed();
}

void ProbeText::setGap(int gap)
{
    m_gap = std::clamp(gap, TextColumns::kLeastGap, TextColumns::kMostGap);
    changed();
}

void ProbeText::changed()
{
    updateGeometry();
    update();
}

const Glyph *ProbeText::glyphOf(int code) const
{
    const int index = code - m_document->firstCode();
    return code != kNoCode && index >= 0 && index < m_document->count() ? &m_document->glyph(index) : nullptr;
}

int ProbeText::columnsOf(int code) const
{
    const Glyph *glyph = glyphOf(code);
    return glyph ? glyph->width() : Glyph::kColumns;
}

int ProbeText::widthAt(int pitch) const
{
    // An empty text keeps the room of one character.
    int columns = m_codes.isEmpty() ? Glyph::kColumns : m_gap * int(m_codes.size() - 1);
    for (const int code : m_codes)
        columns += columnsOf(code);
    return (columns + 2 * kMarginInPitches) * pitch;
}

int ProbeText::pitch() const
{
    const int fitting = width() / widthAt(1);
    return std::clamp(fitting, kSmallestPitch, kRealSizePitch);
}

QSize ProbeText::sizeHint() const { return {widthAt(kRealSizePitch), kHeightInPitches * kRealSizePitch}; }

// Narrower, the text shrinks; at the least pitch it needs this width.
QSize ProbeText::minimumSizeHint() const { return {widthAt(kSmallestPitch), sizeHint().height()}; }

void ProbeText::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    const int pitch = this->pitch();
    // A smaller text keeps to the middle of the real size's height.
    const int top = pitch + (kHeightInPitches * (kRealSizePitch - pitch)) / 2;
    // Only the characters the scroll area shows: a long text is mostly out of sight.
    const QRect shown = event->rect();
    int x = kMarginInPitches * pitch;
    for (const int code : std::as_const(m_codes)) {
        if (x > shown.right())
            break;
        const int columns = columnsOf(code);
        if (x + columns * pitch > shown.left())
            drawCharacter(painter, {x, top}, code, pitch);
        x += (columns + m_gap) * pitch;
    }
}

void ProbeText::drawCharacter(QPainter &painter, QPoint origin, int code, int pitch) const
{
    if (const Glyph *glyph = glyphOf(code)) {
        // Only the character's own columns: the lamps past its width belong to the next one.
        const bool narrow = glyph->width() < Glyph::kColumns;
        if (narrow) {
            painter.save();
            painter.setClipRect(QRect(origin, QSize(glyph->width() * pitch, Glyph::kRows * pitch)));
        }
        GlyphPainting::drawGlyph(painter, origin, *glyph, pitch);
        if (narrow)
            painter.restore();
        return;
    }
    // A space the set does not have is what a display shows for it: nothing lit.
    GlyphPainting::drawGlyph(painter, origin, Glyph(), pitch);
    if (code == kSpace)
        return;
    // Any other character missing from the set is a dim question mark, so
    // that a gap in the set is seen and never taken for a space.
    painter.save();
    painter.setOpacity(kMissingOpacity);
    GlyphPainting::drawGlyph(painter, origin, missingMark(), pitch);
    painter.restore();
}
