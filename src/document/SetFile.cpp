// SPDX-License-Identifier: MIT
#include "document/SetFile.h"

#include "document/CharacterDocument.h"
#include "document/FileMemory.h"
#include "sourcefile/SetSource.h"
#include "sourcefile/tables/FoundTables.h"

#include <QFileInfo>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

// rememberRecent() cuts the list to this many paths.
constexpr int kRecentFiles = 8;
const QString kRecentKey = u"recentFiles"_s;
// displayName() shows this while the set has no path.
const QString kUntitled = u"Unbenannt"_s;
// What is kept beside each file (FileMemory): the first code the user chose,
// the layout a table was read in as --read words, the codes read from a BDF
// font ("32-126"), the Probetext's gap.
const QString kFirstCodeKey = u"firstCode"_s;
const QString kTableLayoutKey = u"tableLayout"_s;
const QString kBdfCodesKey = u"bdfCodes"_s;
const QString kProbeGapKey = u"probeGap"_s;

// The text must hold exactly two numbers around one dash, as in "32-126", which gives 32 to 126. A
// single number, a third part, text that is not a number, or a range that CodeRange::isValid()
// rejects all give nothing.
std::optional<SourceReading::CodeRange> codesFrom(const QString &text)
{
    const QStringList ends = text.split(u'-');
    bool firstRead = false;
    bool lastRead = false;
    const SourceReading::CodeRange codes{ends.value(0).toInt(&firstRead), ends.value(1).toInt(&lastRead)};
    if (ends.size() != 2 || !firstRead || !lastRead || !codes.isValid())
        return std::nullopt;
    return codes;
}

} // namespace

SetFile::SetFile(CharacterDocument *document, QObject *parent)
    : QObject(parent)
    , m_document(document)
{
    // Any change to the document clears the cached m_modified so that the next isModified()
    // compares again, and then tells listeners.
    const auto changed = [this] {
        m_modified.reset();
        emit modifiedChanged();
    };
    // An edited glyph is copied into the source right away, so the source always holds what saving
    // writes.
    connect(document, &CharacterDocument::glyphChanged, this, [this, changed](int index) {
        if (m_source)
            m_source->setCharacter(index, m_document->glyph(index));
        changed();
    });
    // Inserted and removed characters reach the source through the Keeper calls, so only the
    // modified state is touched here.
    connect(document, &CharacterDocument::characterInserted, this, changed);
    connect(document, &CharacterDocument::characterRemoved, this, changed);
    // From here on the document routes inserts, removes, names and permissions through this set
    // file; the destructor undoes this.
    document->setKeeper(this);
    connect(document, &CharacterDocument::modifiedChanged, this, &SetFile::modifiedChanged);
    connect(document, &CharacterDocument::firstCodeChanged, this, &SetFile::rememberFirstCode);
}

// The document outlives the set file, so it must stop calling into it once it is gone.
SetFile::~SetFile() { m_document->setKeeper(nullptr); }

std::any SetFile::insertCharacter(int index, const Glyph &glyph, const std::any &taken)
{
    // With no source, the document alone holds the characters, and the undo step keeps an empty
    // value.
    return m_source ? m_source->insertCharacter(index, glyph, taken) : std::any();
}

QString SetFile::characterName(int index) const
{
    // An index past the source's own characters has no name.
    return m_source && index < m_source->characterCount() ? m_source->characterName(index) : QString();
}

std::any SetFile::removeCharacter(int index, const std::any &taken)
{
    return m_source ? m_source->removeCharacter(index, taken) : std::any();
}

// Without a source, codes always follow the place.
bool SetFile::codesFollowPosition() const { return !m_source || m_source->codesFollowPosition(); }

// A set not yet in a file is written in the program's own form, which
// keeps no widths.
bool SetFile::storesWidths(QString *reason) const
{
    return m_source ? m_source->storesWidths(reason) : SetSource::fixedWidths(reason);
}

QString SetFile::notEditable(int index) const
{
    return m_source && index < m_source->characterCount() ? m_source->notEditable(index) : QString();
}

QString SetFile::displayName() const { return m_path.isEmpty() ? kUntitled : QFileInfo(m_path).fileName(); }

bool SetFile::canInsertOrRemove(QString *reason) const { return !m_source || m_source->canInsertOrRemove(reason); }

// Both checks must pass: the file's form must allow inserting, and the document must have a code
// left for a new character.
bool SetFile::canInsert(QString *reason) const { return canInsertOrRemove(reason) && m_document->canInsert(reason); }

CharacterSet SetFile::currentSet() const
{
    CharacterSet set;
    set.firstCode = m_document->firstCode();
    // The glyphs are cleared before filling, so the set holds exactly the document's characters in
    // their order.
    set.glyphs.clear();
    for (int index = 0; index < m_document->count(); ++index)
        set.glyphs.append(m_document->glyph(index));
    return set;
}

std::optional<SetSource::TableLayout> SetFile::tableLayout() const
{
    return m_source ? m_source->tableLayout() : std::nullopt;
}

void SetFile::newSet(const CharacterSet &set)
{
    // A fresh set has nothing to compare with, so it counts as unmodified. With an empty stamp and
    // no path, changedOnDisk() stays false.
    m_source = SourceReading::newSource(set);
    m_modified = false;
    m_stamp = {};
    m_path.clear();
    m_fileFirstCode = set.firstCode;
    m_probeGap.reset();
    m_document->reset(set.glyphs, set.firstCode);
    setReport({});
    emit pathChanged(m_path);
}

bool SetFile::open(const QString &path, QString *error, const Questions &questions)
{
    // The absolute path is taken before reading, so the choices are looked up under the same key
    // they are later kept under.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    SourceReading::Request request;
    // The lambdas capture by reference and are called only inside readFile() below.
    request.choose = [&](const FoundTables &tables, const LayoutGuess::Guess &guess) {
        const QString words = FileMemory::value(settings(), absolute, kTableLayoutKey).toString();
        const std::optional<SourceReading::TableChoice> before =
            words.isEmpty() ? std::nullopt : SourceReading::choiceOf(tables, words);
        if (questions.table)
            return questions.table(tables, guess, before);
        // With no question to ask, the choice kept for this file wins; failing that, the guess is
        // used.
        return before ? before : std::optional<SourceReading::TableChoice>({guess.table, guess.layout});
    };
    request.chooseCodes = [&](const SourceReading::CodeRange &printable) {
        const SourceReading::CodeRange before =
            codesFrom(FileMemory::value(settings(), absolute, kBdfCodesKey).toString()).value_or(printable);
        return questions.codes ? questions.codes(before) : std::optional(before);
    };
    QByteArray bytes;
    SourceReading::Result file = SourceReading::readFile(path, request, &bytes);
    // Nothing has been assigned yet, so a failed read leaves the set file as it was.
    if (!file.source) {
        *error = file.error;
        return false;
    }
    m_source = std::move(file.source);
    m_modified = false;
    // The stamp of the bytes just read is what changedOnDisk() compares the file against later.
    m_stamp = FileAccess::DiskStamp(ByteRuns(bytes));
    m_path = absolute;
    // A table's layout and a BDF font's codes are kept only when the file was read that way. For
    // example, codes 32 to 126 are kept as "32-126", which codesFrom() reads back.
    if (file.table)
        FileMemory::setValue(settings(), m_path, kTableLayoutKey, file.words);
    if (const auto &codes = file.codes)
        FileMemory::setValue(settings(), m_path, kBdfCodesKey, u"%1-%2"_s.arg(codes->first).arg(codes->last));
    const CharacterSet set = m_source->characters();
    m_fileFirstCode = set.firstCode;
    const QVariant gap = FileMemory::value(settings(), m_path, kProbeGapKey);
    m_probeGap = gap.isValid() ? std::optional<int>(gap.toInt()) : std::nullopt;
    const QVariant chosen = FileMemory::value(settings(), m_path, kFirstCodeKey);
    bool isNumber = false;
    const int chosenCode = chosen.toInt(&isNumber);
    // A kept first code is used only if it is a number, is not negative, and leaves room for every
    // glyph. For example, first code 160 with 100 glyphs needs 160+99=259 to be at most kLastCode;
    // otherwise the file's own first code is used.
    const bool fits = isNumber && chosenCode >= 0 && chosenCode + set.glyphs.size() - 1 <= CharacterSet::kLastCode;
    m_document->reset(set.glyphs, fits ? chosenCode : set.firstCode);
    setReport(m_source->readSummary(set));
    rememberRecent();
    emit pathChanged(m_path);
    return true;
}

bool SetFile::save(QString *error) { return saveAs(m_path, error); }

bool SetFile::saveAs(const QString &path, QString *error)
{
    if (!m_source) {
        // A set not yet in a file gets a source made from the document. Its first code becomes the
        // file's own, so rememberFirstCode() keeps nothing for it.
        m_source = SourceReading::newSource(currentSet());
        m_fileFirstCode = m_document->firstCode();
    }
    // Runs that share the bytes as read: no copy of a large file is made.
    const ByteRuns bytes = m_source->writeRuns();
    if (!FileAccess::writeFile(path, bytes, error))
        return false;
    // The stamp and the source's saved state both come from the very bytes written.
    m_stamp = FileAccess::DiskStamp(bytes);
    m_source->markSaved(bytes);
    m_modified = false;
    const QString saved = QFileInfo(path).absoluteFilePath();
    // pathChanged is emitted only when the file differs from before. modifiedChanged follows in
    // every case, because m_modified is now false.
    const bool moved = saved != m_path;
    m_path = saved;
    m_document->markSaved();
    rememberRecent();
    rememberFirstCode();
    rememberProbeGap();
    if (moved)
        emit pathChanged(m_path);
    emit modifiedChanged();
    return true;
}

bool SetFile::isModified() const
{
    // Without a source, the document's own history decides.
    if (!m_source)
        return m_document->isModified();
    // Comparing writes the whole file: once per change, not once per asker.
    if (!m_modified)
        m_modified = m_source->isModified();
    return *m_modified;
}

// A set with no file has nothing on disk to differ from.
bool SetFile::changedOnDisk() const { return !m_path.isEmpty() && m_stamp.differsFrom(m_path); }

void SetFile::close()
{
    // The character on show is taken before the reset and stays as the document's only character.
    const Glyph current = m_document->current();
    m_source.reset();
    m_modified.reset();
    m_stamp = {};
    m_path.clear();
    m_probeGap.reset();
    m_document->reset({current}, CharacterSet::kAsciiFirst);
    setReport({});
    emit pathChanged(m_path);
}

void SetFile::setReport(const QString &report)
{
    m_report = report;
    emit reportChanged(m_report);
}

// This is static, so it reads through a QSettings of its own.
QStringList SetFile::recentFiles() { return QSettings().value(kRecentKey).toStringList(); }

QSettings &SetFile::settings()
{
    if (!m_settings)
        m_settings = std::make_unique<QSettings>();
    return *m_settings;
}

void SetFile::rememberRecent()
{
    // For example, with b opened and the list [a, b, c], b is removed and put in front, giving [b,
    // a, c]; the list is then cut to the first eight.
    const QStringList before = settings().value(kRecentKey).toStringList();
    QStringList recent = before;
    recent.removeAll(m_path);
    recent.prepend(m_path);
    recent = recent.mid(0, kRecentFiles);
    // Saving the file opened last changes nothing here, and a setValue
    // would still have the whole settings file written anew.
    if (recent != before)
        settings().setValue(kRecentKey, recent);
}

void SetFile::rememberFirstCode()
{
    if (m_path.isEmpty())
        return;
    const int code = m_document->firstCode();
    // Only a first code that differs from the file's own is kept. For example, a file that says 32
    // with the user choosing 0 keeps 0; choosing 32 again gives an invalid QVariant, which removes
    // the key.
    FileMemory::setValue(settings(), m_path, kFirstCodeKey, code == m_fileFirstCode ? QVariant() : QVariant(code));
}

void SetFile::setProbeGap(int gap)
{
    // An unchanged gap writes nothing.
    if (m_probeGap == gap)
        return;
    m_probeGap = gap;
    rememberProbeGap();
}

void SetFile::rememberProbeGap()
{
    // Without a path, the gap stays only in m_probeGap until saveAs() calls this again.
    if (!m_path.isEmpty() && m_probeGap)
        FileMemory::setValue(settings(), m_path, kProbeGapKey, *m_probeGap);
}
