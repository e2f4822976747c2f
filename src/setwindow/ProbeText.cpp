// SPDX-License-Identifier: MIT
#include "setwindow/ProbeText.h"

#include "charset/CharacterSet.h"
#include "document/CharacterDocument.h"
#include "setwindow/GlyphPainting.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <optional>

using GlyphPainting::kRealSizePitch;

namespace {

// One dark lamp column between characters and a lamp's width around them, as
// on the display: a character takes six pitches, the text one more.
constexpr int kAdvanceInPitches = Glyph::kColumns + 1;
constexpr int kHeightInPitches = Glyph::kRows + 2;
constexpr qreal kMissingOpacity = 0.4;
constexpr int kSpace = 0x20;
constexpr int kHexBase = 16;
const QString kEscape = QStringLiteral("\\x");

const Glyph &missingMark()
{
    static const Glyph mark({0xF1, 0xEE, 0xFE, 0xFD, 0xFB, 0xFF, 0xFB});   // "?"
    return mark;
}

// The code "\xNN" at from writes, or nothing where from holds no such escape.
std::optional<int> escapedCode(QStringView text, qsizetype from)
{
    const qsizetype digits = kEscape.size();
    if (!text.sliced(from).startsWith(kEscape) || text.size() < from + digits + 2)
        return std::nullopt;
    const QStringView hex = text.sliced(from + digits, 2);
    const bool hexDigits = std::all_of(hex.begin(), hex.end(), [](QChar c) {
        return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f');
    });
    if (!hexDigits)
        return std::nullopt;
    return hex.toInt(nullptr, kHexBase);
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

QList<int> ProbeText::codesOf(const QString &text)
{
    QList<int> codes;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (const std::optional<int> escaped = escapedCode(text, at)) {
            codes.append(*escaped);
            at += kEscape.size() + 1;
            continue;
        }
        codes.append(CharacterSet::codeOfCharacter(text[at]).value_or(kNoCode));
    }
    return codes;
}

void ProbeText::setText(const QString &text)
{
    m_text = text;
    m_codes = codesOf(text);
    updateGeometry();
    update();
}

int ProbeText::widthAt(int pitch) const
{
    const int characters = int(std::max<qsizetype>(m_codes.size(), 1));
    return (characters * kAdvanceInPitches + 1) * pitch;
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
    int x = pitch;
    for (const int code : std::as_const(m_codes)) {
        drawCharacter(painter, {x, top}, code, pitch);
        x += kAdvanceInPitches * pitch;
    }
}

void ProbeText::drawCharacter(QPainter &painter, QPoint origin, int code, int pitch) const
{
    const int index = code - m_document->firstCode();
    if (code != kNoCode && index >= 0 && index < m_document->count()) {
        GlyphPainting::drawGlyph(painter, origin, m_document->glyph(index), pitch);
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
