// SPDX-License-Identifier: MIT
#include "sourcefile/tables/LayoutGuess.h"

#include "sourcefile/tables/HeaderFields.h"
#include "sourcefile/tables/NamedCodes.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace LayoutGuess {

namespace {

using Orientation = ByteLayout::Orientation;

// Enough characters to judge a font by; the first of them hold the space
// and the ASCII signs in every common font.
constexpr int kSample = 64;
constexpr int kMaxSkip = 8;
// The space stands at most this far into the table (first code 0 puts it
// at 32).
constexpr int kMaxSpaceIndex = 40;
// Only the largest tables of a file are tried: the font is never small.
constexpr qsizetype kTablesTried = 4;
constexpr int kAsciiSpace = 32;

// Weights of the evidence, in points.
constexpr double kSpaceAndExclamation = 30;
constexpr double kExclamationUpright = 8;
constexpr double kPerVote = 3;
constexpr double kUnusedBits = 60;
// Beyond this spread of the unused bits a layout cannot win: not scored.
constexpr double kHopelessSpread = 0.5;
constexpr double kDensity = 60;
constexpr double kDensityFree = 0.45;
constexpr double kEighthRow = 40;
constexpr double kEighthRowFree = 0.15;
constexpr double kFullWidth = 10;
constexpr double kPerSkippedByte = 0.3;
constexpr double kCommonLayout = 1;
// Fonts start at the space or at code 0.
constexpr double kUncommonFirstCode = 3;
// A best guess this far ahead of the next is no close call.
constexpr double kClearLead = 10;
constexpr int kSureVotes = 4;

constexpr quint64 kSevenRows = 0x001F1F1F1F1F1F1F;
constexpr int kRowShift = 8;

constexpr int bitCount(quint64 bits) { return std::popcount(bits); }

// The lit lamps of a character as ByteLayout::lamps() gives them: a byte
// per row, rows 1..8, column 1 in bit 4.
struct Lamps
{
    quint8 row(int row) const { return quint8(bits >> (kRowShift * (row - 1))); }
    bool dark() const { return bits == 0; }
    quint8 columns() const
    {
        quint64 folded = bits & kSevenRows;
        folded |= folded >> 32;
        folded |= folded >> 16;
        folded |= folded >> 8;
        return quint8(folded);
    }
    int lit() const { return bitCount(bits & kSevenRows); }
    bool eighthRow() const { return row(Glyph::kEighthRow) != 0; }
    int inColumn(int column) const
    {
        const quint64 bit = Glyph::columnBit(column);
        return bitCount(bits & kSevenRows & (bit * 0x0101010101010101));
    }
    // The mean row of the lit lamps, the eighth row counted; 0 when dark.
    double centre() const
    {
        int count = 0;
        int sum = 0;
        for (int row = 1; row <= Glyph::kEighthRow; ++row) {
            const int lamps = bitCount(this->row(row));
            count += lamps;
            sum += lamps * row;
        }
        return count == 0 ? 0 : double(sum) / count;
    }

    quint64 bits = 0;
};

// "!": lamps in one column only, in two runs; upright when the lower run
// (the dot) is the shorter.
std::optional<bool> exclamation(const Lamps &lamps)
{
    if (bitCount(lamps.columns()) != 1 || lamps.eighthRow() || lamps.lit() < 3)
        return std::nullopt;
    std::array<int, 4> runs{};
    int count = 0;
    bool inRun = false;
    for (int row = 1; row <= Glyph::kRows; ++row) {
        const bool lit = lamps.row(row) != 0;
        if (lit && !inRun && ++count > 2)
            return std::nullopt;
        if (lit)
            ++runs[std::size_t(count)];
        inRun = lit;
    }
    if (count != 2 || runs[1] == runs[2])
        return std::nullopt;
    return runs[2] < runs[1];
}

// Signs whose look tells up from down or left from right in any font.
enum class Tell { Low, High, LeftStem, RightStem };
struct Vote
{
    char sign;
    Tell tell;
};
constexpr std::array kVotes{
    Vote{'.', Tell::Low},       Vote{',', Tell::Low},       Vote{'_', Tell::Low},       Vote{'\'', Tell::High},
    Vote{'"', Tell::High},      Vote{'`', Tell::High},      Vote{'^', Tell::High},      Vote{'B', Tell::LeftStem},
    Vote{'D', Tell::LeftStem},  Vote{'E', Tell::LeftStem},  Vote{'F', Tell::LeftStem},  Vote{'L', Tell::LeftStem},
    Vote{'P', Tell::LeftStem},  Vote{'R', Tell::LeftStem},  Vote{'b', Tell::LeftStem},  Vote{'h', Tell::LeftStem},
    Vote{'k', Tell::LeftStem},  Vote{'J', Tell::RightStem}, Vote{'d', Tell::RightStem},
};
constexpr double kMiddleRow = 4;
constexpr double kNearMiddle = 0.5;

// +1 where the sign looks the right way round, -1 where it looks turned.
int voteOf(const Vote &vote, const Lamps &lamps)
{
    switch (vote.tell) {
    case Tell::Low:
    case Tell::High: {
        const double centre = lamps.centre();
        if (centre == 0 || std::abs(centre - kMiddleRow) <= kNearMiddle)
            return 0;
        return (centre > kMiddleRow) == (vote.tell == Tell::Low) ? 1 : -1;
    }
    case Tell::LeftStem:
    case Tell::RightStem: {
        const int left = lamps.inColumn(1);
        const int right = lamps.inColumn(Glyph::kColumns);
        if (left == right)
            return 0;
        return (left > right) == (vote.tell == Tell::LeftStem) ? 1 : -1;
    }
    }
    return 0;
}

struct Evidence
{
    bool space = false;  // a dark space followed by a "!"
    bool upright = false;
    int agree = 0;
    int disagree = 0;
};

struct Candidate
{
    qsizetype table = -1;
    ByteLayout layout;
    double spread = 0;  // of the unused bits
    double score = -std::numeric_limits<double>::infinity();
    Evidence evidence;
};

// Where the start of a table is dark: for each byte, how many bytes from it
// on light no lamp, for each set of lighting bits and either polarity. A
// character is dark where the run from its first byte covers it, so each
// layout and skip asks one number instead of decoding the character.
class DarkRuns
{
public:
    explicit DarkRuns(const ByteTable &table)
        : m_values(reinterpret_cast<const quint8 *>(table.values().data())),
          m_length(qMin<qsizetype>(table.size(), kLength))
    {
        for (std::size_t bits = 0; bits < kBits.size(); ++bits) {
            for (const bool activeHigh : {true, false}) {
                auto &runs = m_runs[index(kBits[bits], activeHigh)];
                const quint8 lit = activeHigh ? 0x00 : 0xFF;
                quint16 run = 0;
                for (qsizetype i = m_length - 1; i >= 0; --i) {
                    run = ((m_values[i] ^ lit) & kBits[bits]) == 0 ? quint16(run + 1) : 0;
                    runs[std::size_t(i)] = run;
                }
            }
        }
    }

    // Whether the character of layout at offset lights no lamp.
    bool dark(const ByteLayout &layout, qsizetype offset) const
    {
        const int bytes = layout.bytesPerCharacter();
        // Bits that no run was counted for (a layout the guess never tries
        // but the dialog may judge) are decoded.
        if (offset + bytes > m_length || std::find(kBits.cbegin(), kBits.cend(), layout.lightingBits()) == kBits.cend())
            return layout.lamps(m_values + offset) == 0;
        return m_runs[index(layout.lightingBits(), layout.activeHigh)][std::size_t(offset)] >= bytes;
    }

private:
    // Far enough for the space at every index and skip the guess tries.
    static constexpr qsizetype kLength = kMaxSkip + (kAsciiSpace + 1) * ByteLayout::kMaxBytes;
    static constexpr std::array<quint8, 3> kBits{Glyph::kLampBits, 0x7F, 0xFF};

    static std::size_t index(quint8 bits, bool activeHigh)
    {
        const auto at = std::find(kBits.cbegin(), kBits.cend(), bits);
        return std::size_t(at - kBits.cbegin()) * 2 + (activeHigh ? 0 : 1);
    }

    const quint8 *m_values;
    qsizetype m_length;
    std::array<std::array<quint16, kLength>, kBits.size() * 2> m_runs{};
};

class Scorer
{
public:
    Scorer(const ByteTable &table, const ByteLayout &layout)
        : Scorer(table.values(), layout)
    {}
    Scorer(QByteArrayView values, const ByteLayout &layout)
        : m_values(reinterpret_cast<const quint8 *>(values.data())), m_layout(layout),
          m_bytes(layout.bytesPerCharacter()), m_count(layout.characterCount(values.size()))
    {}

    qsizetype count() const { return m_count; }

    Lamps lamps(qsizetype index) const { return {m_layout.lamps(m_values + m_layout.characterStart(index))}; }

    qsizetype sample() const { return qMin<qsizetype>(m_count, kSample); }

    // Bits that drive no lamp hold the same in every byte of a font: the
    // share of the sample's bytes that differ from the most common value.
    double unusedBitsSpread() const
    {
        const quint8 unused = m_layout.isRows() ? quint8(~Glyph::kLampBits) : m_layout.keptBits();
        if (unused == 0 || sample() == 0)
            return 0;
        std::array<int, 256> seen{};
        const quint8 *bytes = m_values + m_layout.skip;
        const qsizetype total = sample() * m_bytes;
        for (qsizetype i = 0; i < total; ++i)
            ++seen[bytes[i] & unused];
        const int most = *std::max_element(seen.begin(), seen.end());
        return 1.0 - double(most) / double(total);
    }

    // A dark space followed by a "!", where the constraints allow it; the
    // first code follows from where it stands.
    void findSpace(const LayoutConstraints &constraints, const DarkRuns &dark, Candidate &candidate) const
    {
        candidate.layout.firstCode = constraints.firstCode.value_or(defaultFirstCode());
        for (qsizetype space = 0; space + 1 < qMin<qsizetype>(m_count, kMaxSpaceIndex); ++space) {
            if (constraints.firstCode && space != kAsciiSpace - *constraints.firstCode)
                continue;
            if (space > kAsciiSpace || !dark.dark(m_layout, m_layout.characterStart(space)))
                continue;
            const auto upright = exclamation(lamps(space + 1));
            if (!upright)
                continue;
            candidate.evidence.space = true;
            candidate.evidence.upright = *upright;
            candidate.layout.firstCode = kAsciiSpace - int(space);
            return;
        }
    }

    // The rest of the evidence, after findSpace().
    double score(Candidate &candidate) const
    {
        const qsizetype sample = this->sample();
        double score = -kUnusedBits * candidate.spread;
        int lit = 0;
        int eighth = 0;
        int full = 0;
        int shown = 0;
        for (qsizetype i = 0; i < sample; ++i) {
            const Lamps character = lamps(i);
            lit += character.lit();
            eighth += character.eighthRow() ? 1 : 0;
            if (!character.dark()) {
                ++shown;
                const quint8 columns = character.columns();
                full += (columns & Glyph::columnBit(1)) && (columns & Glyph::columnBit(Glyph::kColumns)) ? 1 : 0;
            }
        }
        const double density = double(lit) / double(sample * Glyph::kRows * Glyph::kColumns);
        score -= kDensity * qMax(0.0, density - kDensityFree);
        score -= kEighthRow * qMax(0.0, double(eighth) / double(sample) - kEighthRowFree);
        score -= kFullWidth * (shown > 0 ? double(full) / shown : 1.0);
        Evidence &evidence = candidate.evidence;
        if (evidence.space) {
            score += kSpaceAndExclamation + (evidence.upright ? kExclamationUpright : -kExclamationUpright);
            for (const Vote &vote : kVotes) {
                const qsizetype index = vote.sign - candidate.layout.firstCode;
                if (index < 0 || index >= m_count)
                    continue;
                const int said = voteOf(vote, lamps(index));
                evidence.agree += said > 0 ? 1 : 0;
                evidence.disagree += said < 0 ? 1 : 0;
            }
            score += kPerVote * (evidence.agree - evidence.disagree);
        }
        return score;
    }

private:
    // Where no space says otherwise: a full 256 or 128 characters start at
    // code 0, anything else at the space.
    int defaultFirstCode() const { return m_count == 256 || m_count == 128 ? 0 : kAsciiSpace; }

    const quint8 *m_values;
    ByteLayout m_layout;
    int m_bytes;
    qsizetype m_count = 0;
};

// Column fonts that store the gap between characters: each column layout
// once more with a blank sixth byte.
void addSpacerLayouts(QList<ByteLayout> &layouts)
{
    const qsizetype count = layouts.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (layouts[i].isRows())
            continue;
        ByteLayout spaced = layouts[i];
        spaced.spacer = true;
        layouts.append(spaced);
    }
}

// A spacer is blank in every character: where one of the sample's is not,
// the layout is not tried at all, which keeps the guess as fast as without.
bool spacersBlank(const ByteTable &table, const ByteLayout &layout)
{
    if (!layout.spacer)
        return true;
    const quint8 blank = layout.activeHigh ? 0x00 : 0xFF;
    const qsizetype count = qMin<qsizetype>(layout.characterCount(table.size()), kSample);
    for (qsizetype i = 0; i < count; ++i) {
        if (table.value(layout.characterStart(i) + ByteLayout::kColumnBytes) != blank)
            return false;
    }
    return count > 0;
}

QList<ByteLayout> layoutsAllowed(const LayoutConstraints &constraints)
{
    QList<ByteLayout> layouts;
    for (const bool activeHigh : {true, false}) {
        for (const int firstBit : {0, 6, 7}) {
            ByteLayout layout;
            layout.firstBit = firstBit;
            layout.activeHigh = activeHigh;
            layouts.append(layout);
        }
        for (const int firstBit : {4, 0}) {
            for (const int rowBytes : {Glyph::kRows, Glyph::kEighthRow}) {
                ByteLayout layout;
                layout.orientation = Orientation::Rows;
                layout.firstBit = firstBit;
                layout.rowBytes = rowBytes;
                layout.activeHigh = activeHigh;
                layouts.append(layout);
            }
        }
    }
    addSpacerLayouts(layouts);
    layouts.removeIf([&constraints](const ByteLayout &layout) { return !constraints.allows(layout); });
    return layouts;
}

// The tables worth trying: the one asked for, or the largest few.
QList<qsizetype> tablesToTry(const FoundTables &tables, const LayoutConstraints &constraints)
{
    if (constraints.table) {
        const qsizetype index = tables.indexOf(*constraints.table);
        return index < 0 ? QList<qsizetype>() : QList<qsizetype>{index};
    }
    QList<std::pair<qsizetype, qsizetype>> largest;  // size, index
    for (qsizetype i = 0; i < tables.count(); ++i) {
        const qsizetype size = tables.table(i).size();
        if (largest.size() == kTablesTried && size <= largest.constLast().first)
            continue;
        if (largest.size() == kTablesTried)
            largest.removeLast();
        const auto at = std::find_if(largest.begin(), largest.end(), [size](const auto &entry) { return size > entry.first; });
        largest.insert(at, {size, i});
    }
    QList<qsizetype> indices;
    for (const auto &entry : largest)
        indices.append(entry.second);
    std::sort(indices.begin(), indices.end());
    return indices;
}

// The most common forms come first where the evidence is even.
double preference(const ByteLayout &layout)
{
    const bool common = !layout.isRows() && layout.firstBit == 0 && layout.activeHigh;
    const bool firstCode = layout.firstCode == 0 || layout.firstCode == kAsciiSpace;
    return (common ? kCommonLayout : 0) - (firstCode ? 0 : kUncommonFirstCode) - kPerSkippedByte * layout.skip;
}

// Whether two candidates give each code the same character: skipping one
// more whole character and starting one code higher reads alike.
bool sameReading(const Candidate &a, const Candidate &b)
{
    ByteLayout shifted = b.layout;
    shifted.skip = a.layout.skip;
    shifted.firstCode = a.layout.firstCode;
    const int bytes = a.layout.bytesPerCharacter();
    const int skipped = b.layout.skip - a.layout.skip;
    return a.table == b.table && shifted == a.layout && skipped % bytes == 0
        && b.layout.firstCode - a.layout.firstCode == skipped / bytes;
}

QString reasonFor(Certainty certainty, const Evidence &evidence)
{
    switch (certainty) {
    case Certainty::Sure:
        return u"Sicher: Das Leerzeichen ist dunkel, „!“ steht aufrecht in einer Spalte, und %1 Prüfzeichen stehen richtig herum."_s
            .arg(evidence.agree);
    case Certainty::Likely:
        if (evidence.space)
            return u"Wahrscheinlich: Leerzeichen und „!“ sind gefunden, aber nicht alles passt; bitte die Vorschau prüfen."_s;
        return u"Wahrscheinlich: Kein Leerzeichen mit „!“ gefunden, doch dieser Aufbau passt deutlich am besten; bitte die Vorschau prüfen."_s;
    case Certainty::Unsure:
        break;
    }
    return u"Unsicher: Kein Leerzeichen mit „!“ gefunden, und andere Aufbauten passen fast so gut; bitte Aufbau und Vorschau prüfen."_s;
}

// Every layout and header length allowed on the tables worth trying, with
// the spread of its unused bits and whether it finds a space.
QList<Candidate> candidatesFor(const FoundTables &tables, const LayoutConstraints &constraints)
{
    QList<Candidate> candidates;
    const QList<ByteLayout> layouts = layoutsAllowed(constraints);
    for (const qsizetype index : tablesToTry(tables, constraints)) {
        const ByteTable table = tables.table(index);
        const DarkRuns dark(table);
        // The spread of the unused bits depends only on which bits and
        // bytes are looked at: kept for each.
        QHash<quint32, double> spreads;
        for (ByteLayout layout : layouts) {
            const int lastSkip = constraints.skip.value_or(kMaxSkip);
            for (layout.skip = constraints.skip.value_or(0); layout.skip <= lastSkip; ++layout.skip) {
                const Scorer scorer(table, layout);
                if (scorer.count() < 1 || !spacersBlank(table, layout))
                    continue;
                const quint32 key = quint32(layout.skip) << 16 | quint32(layout.bytesPerCharacter()) << 8
                    | (layout.isRows() ? quint32(~Glyph::kLampBits & 0xFF) : layout.keptBits());
                auto spread = spreads.constFind(key);
                if (spread == spreads.cend())
                    spread = spreads.insert(key, scorer.unusedBitsSpread());
                Candidate candidate{index, layout, *spread, 0, {}};
                scorer.findSpace(constraints, dark, candidate);
                candidates.append(candidate);
            }
        }
    }
    return candidates;
}

// Where a table a plain build compiles is still in the running, the ones in
// branches of #if the build passes over are not: the build's variant is
// the font, and the others are no rivals that make it less sure.
void keepTablesBuilt(const FoundTables &tables, QList<Candidate> &candidates)
{
    const auto built = [&tables](const Candidate &candidate) { return tables.table(candidate.table).inBuild(); };
    if (std::any_of(candidates.cbegin(), candidates.cend(), built))
        candidates.removeIf([&built](const Candidate &candidate) { return !built(candidate); });
}

// The first code the file gives for the guess's reading: the codes it
// names for its glyphs first, else, where no space was found, its header's
// first code; with the words the reason adds for it.
std::optional<std::pair<int, QString>> filesFirstCode(const FoundTables &tables, bool spaceFound, const Guess &guess)
{
    const ByteTable table = tables.table(guess.table);
    const NamedCodes named = tables.namedCodes(guess.table, guess.layout, guess.layout.characterCount(table.size()));
    if (const auto first = named.firstCode())
        return std::pair{*first, u' ' + named.sourceText() + u'.'};
    if (spaceFound)
        return std::nullopt;
    if (const auto header = HeaderFields::find(table, guess.layout))
        return std::pair{header->firstCode, u" Erster Code aus dem Kopf der Tabelle."_s};
    return std::nullopt;
}

// The first code the file gives, where the user has not; the reason says
// where it comes from.
void takeTheFilesFirstCode(const FoundTables &tables, const LayoutConstraints &constraints, bool spaceFound, Guess &guess)
{
    if (constraints.firstCode)
        return;
    if (const auto given = filesFirstCode(tables, spaceFound, guess)) {
        guess.layout.firstCode = given->first;
        guess.reason += given->second;
    }
}

// The score of a candidate whose evidence findSpace() has gathered.
void scoreCandidate(const FoundTables &tables, Candidate &candidate)
{
    const ByteTable table = tables.table(candidate.table);
    candidate.score = Scorer(table, candidate.layout).score(candidate) + std::log2(double(table.size()))
        + preference(candidate.layout);
}

// Why a reading that another one beats is as sure as it is.
QString reasonBehind(Certainty certainty, const Evidence &evidence)
{
    if (certainty == Certainty::Likely && evidence.space)
        return u"Wahrscheinlich: Leerzeichen und „!“ sind gefunden, doch der Vorschlag des Programms passt besser; bitte die Vorschau prüfen."_s;
    return u"Unsicher: In diesem Aufbau steht kein dunkles Leerzeichen mit „!“ danach, und der Vorschlag des Programms passt besser; bitte Aufbau und Vorschau prüfen."_s;
}

// Every candidate that can win, scored, best first: a layout that finds no
// space loses to one that does, and one whose unused bits are all over the
// place to one whose are not, so only the leading kind is weighed in full.
QList<Candidate> scoredCandidates(const FoundTables &tables, const LayoutConstraints &constraints)
{
    QList<Candidate> candidates = candidatesFor(tables, constraints);
    const auto hasSpace = [](const Candidate &candidate) { return candidate.evidence.space; };
    if (std::any_of(candidates.cbegin(), candidates.cend(), hasSpace))
        candidates.removeIf([&hasSpace](const Candidate &candidate) { return !hasSpace(candidate); });
    const auto hopeless = [](const Candidate &candidate) { return candidate.spread > kHopelessSpread; };
    if (!std::all_of(candidates.cbegin(), candidates.cend(), hopeless))
        candidates.removeIf(hopeless);
    keepTablesBuilt(tables, candidates);
    for (Candidate &candidate : candidates)
        scoreCandidate(tables, candidate);
    // Stable: of even scores the first tried stays first.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &a, const Candidate &b) { return a.score > b.score; });
    return candidates;
}

// Which kind of candidate it is, as scoredCandidates() keeps only the best kind.
int kindOf(const Candidate &candidate)
{
    return (candidate.evidence.space ? 2 : 0) + (candidate.spread > kHopelessSpread ? 0 : 1);
}

// How sure a reading is among the others that can win (field, best first):
// sure only where its evidence is whole and it leads every other reading
// clearly.
Guess verdictAmong(const Candidate &candidate, const QList<Candidate> &field)
{
    double runnerUp = -std::numeric_limits<double>::infinity();
    for (const Candidate &other : field) {
        if (!sameReading(candidate, other))
            runnerUp = qMax(runnerUp, other.score);
    }
    // A reading of a weaker kind than the field's never leads it.
    const bool weaker = !field.isEmpty() && kindOf(field.constFirst()) > kindOf(candidate);
    const bool clearLead = !weaker && candidate.score - runnerUp >= kClearLead;
    const bool behind = weaker || runnerUp > candidate.score;
    Guess result;
    result.table = candidate.table;
    result.layout = candidate.layout;
    const Evidence &evidence = candidate.evidence;
    if (evidence.space && evidence.upright && evidence.disagree == 0 && evidence.agree >= kSureVotes && clearLead)
        result.certainty = Certainty::Sure;
    else if (evidence.space || clearLead)
        result.certainty = Certainty::Likely;
    result.reason = behind ? reasonBehind(result.certainty, evidence) : reasonFor(result.certainty, evidence);
    return result;
}

} // namespace

QList<Guess> ranked(const FoundTables &tables, const LayoutConstraints &constraints, int alternatives)
{
    const QList<Candidate> field = scoredCandidates(tables, constraints);
    QList<Guess> result;
    QList<Candidate> left = field;
    while (!left.isEmpty() && result.size() <= alternatives) {
        const Candidate next = left.constFirst();
        left.removeIf([&next](const Candidate &candidate) { return sameReading(next, candidate); });
        Guess reading = verdictAmong(next, field);
        takeTheFilesFirstCode(tables, constraints, next.evidence.space, reading);
        result.append(reading);
    }
    return result;
}

Guess guess(const FoundTables &tables, const LayoutConstraints &constraints)
{
    const QList<Guess> best = ranked(tables, constraints, 0);
    if (best.isEmpty()) {
        Guess none;
        none.reason = u"Die Datei enthält keine Tabelle mit einem ganzen Zeichen in diesem Aufbau."_s;
        return none;
    }
    return best.constFirst();
}

Guess judge(const FoundTables &tables, qsizetype table, const ByteLayout &layout, const LayoutConstraints &among)
{
    const ByteTable values = tables.table(table);
    const Scorer scorer(values, layout);
    Guess result;
    result.table = table;
    result.layout = layout;
    if (scorer.count() < 1) {
        result.reason = u"Unsicher: Die Tabelle enthält in diesem Aufbau kein ganzes Zeichen."_s;
        return result;
    }
    // Its space is where its first code puts it, nowhere else.
    LayoutConstraints here;
    here.firstCode = layout.firstCode;
    Candidate candidate{table, layout, scorer.unusedBitsSpread(), 0, {}};
    scorer.findSpace(here, DarkRuns(values), candidate);
    scoreCandidate(tables, candidate);
    Guess verdict = verdictAmong(candidate, scoredCandidates(tables, among));
    // A likely reading at the codes the file names says so, as the guess
    // does; an unsure one has more to check first.
    if (verdict.certainty == Certainty::Unsure)
        return verdict;
    if (const auto given = filesFirstCode(tables, candidate.evidence.space, verdict); given && given->first == layout.firstCode)
        verdict.reason += given->second;
    return verdict;
}

Guess guessGlyphs(QByteArrayView values, int bytesPerGlyph, const LayoutConstraints &constraints)
{
    // Without a space to find, the rest of the evidence decides; where it
    // is even, rows with column 1 in bit 4, as a display's custom
    // characters and most row fonts have it.
    constexpr double kColumnOneInBitFour = 0.5;
    Guess result;
    double best = -std::numeric_limits<double>::infinity();
    double runnerUp = best;
    for (ByteLayout layout : layoutsAllowed(constraints)) {
        if (layout.bytesPerCharacter() != bytesPerGlyph)
            continue;
        layout.firstCode = 0;
        const Scorer scorer(values, layout);
        if (scorer.count() < 1)
            continue;
        Candidate candidate{0, layout, scorer.unusedBitsSpread(), 0, {}};
        const double score = scorer.score(candidate) + preference(layout)
            + (layout.isRows() && layout.firstBit == 4 ? kColumnOneInBitFour : 0);
        if (score > best) {
            runnerUp = best;
            best = score;
            result.table = 0;
            result.layout = layout;
        } else {
            runnerUp = std::max(runnerUp, score);
        }
    }
    if (result.table < 0) {
        result.reason = u"Die Datei enthält keine Tabelle mit einem ganzen Zeichen in diesem Aufbau."_s;
        return result;
    }
    result.certainty = best - runnerUp >= kClearLead ? Certainty::Likely : Certainty::Unsure;
    result.reason = result.certainty == Certainty::Likely
        ? u"Wahrscheinlich: Jedes Zeichen steht für sich, und dieser Aufbau passt deutlich am besten; bitte die Vorschau prüfen."_s
        : u"Unsicher: Jedes Zeichen steht für sich, und andere Aufbauten passen fast so gut; bitte Aufbau und Vorschau prüfen."_s;
    return result;
}

QString certaintyWord(Certainty certainty)
{
    switch (certainty) {
    case Certainty::Sure:
        return u"sicher"_s;
    case Certainty::Likely:
        return u"wahrscheinlich"_s;
    case Certainty::Unsure:
        break;
    }
    return u"unsicher"_s;
}

bool looksInverted(const CharacterSet &set)
{
    constexpr int kLamps = Glyph::kRows * Glyph::kColumns;
    const auto litLamps = [](const Glyph &glyph) {
        int lit = 0;
        for (int row = 1; row <= Glyph::kRows; ++row)
            lit += std::popcount(unsigned(~glyph.rowCode(row) & Glyph::kLampBits));
        return lit;
    };
    qint64 lit = 0;
    for (qsizetype i = 0; i < set.glyphs.size(); ++i) {
        const int own = litLamps(set.glyphs[i]);
        if (set.code(i) == kAsciiSpace && own != kLamps)
            return false;
        lit += own;
    }
    return 2 * lit > qint64(kLamps) * set.glyphs.size();
}

} // namespace LayoutGuess
