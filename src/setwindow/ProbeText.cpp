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
    const Glyph dark;
    int x = kBorder;
    for (const QChar character : m_text) {
        const int index = int(character.unicode()) - m_document->firstCode();
        const bool known = index >= 0 && index < m_document->count();
        GlyphPainting::drawGlyph(painter, {x, kBorder}, known ? m_document->glyph(index) : dark, kRealSizePitch);
        x += kAdvance;
    }
}
