// SPDX-License-Identifier: MIT
#include "document/SetFile.h"

#include "document/CharacterDocument.h"
#include "sourcefile/SetSource.h"

#include <QFileInfo>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRecentFiles = 8;
const QString kRecentKey = u"recentFiles"_s;
const QString kUntitled = u"Unbenannt"_s;

SetSource::Step sourceStep(CharacterDocument::Step step)
{
    using Step = CharacterDocument::Step;
    return step == Step::Undo ? SetSource::Step::Undo
        : step == Step::Redo  ? SetSource::Step::Redo
                              : SetSource::Step::Edit;
}

} // namespace

// A file's bytes as read, and the set in them.
struct SetFile::Read
{
    QByteArray bytes;
    std::unique_ptr<SetSource> source;
};

SetFile::SetFile(CharacterDocument *document, QObject *parent)
    : QObject(parent)
    , m_document(document)
{
    connect(document, &CharacterDocument::glyphChanged, this, [this](int index) {
        if (m_source)
            m_source->setCharacter(index, m_document->glyph(index));
        emit modifiedChanged();
    });
    connect(document, &CharacterDocument::characterInserted, this, [this](int index, CharacterDocument::Step step) {
        if (m_source)
            m_source->insertCharacter(index, m_document->glyph(index), sourceStep(step));
        emit modifiedChanged();
    });
    connect(document, &CharacterDocument::characterRemoved, this, [this](int index, CharacterDocument::Step step) {
        if (m_source)
            m_source->removeCharacter(index, sourceStep(step));
        emit modifiedChanged();
    });
    connect(document, &CharacterDocument::modifiedChanged, this, &SetFile::modifiedChanged);
}

SetFile::~SetFile() = default;

QString SetFile::displayName() const { return m_path.isEmpty() ? kUntitled : QFileInfo(m_path).fileName(); }

bool SetFile::canInsertOrRemove(QString *reason) const { return !m_source || m_source->canInsertOrRemove(reason); }

CharacterSet SetFile::currentSet() const
{
    CharacterSet set;
    set.firstCode = m_document->firstCode();
    set.glyphs.clear();
    for (int index = 0; index < m_document->count(); ++index)
        set.glyphs.append(m_document->glyph(index));
    return set;
}

void SetFile::newSet(const CharacterSet &set)
{
    m_source = SetSource::fromCharacterSet(set);
    m_stamp = {};
    m_path.clear();
    m_document->reset(set.glyphs, set.firstCode);
    setReport({});
    emit pathChanged(m_path);
}

std::optional<SetFile::Read> SetFile::read(const QString &path, QString *error)
{
    std::optional<QByteArray> bytes = FileAccess::readBytes(path, error);
    if (!bytes)
        return std::nullopt;
    SetSource::ReadResult result = SetSource::read(*bytes, FileAccess::displayName(path));
    if (!result.source) {
        *error = result.error;
        return std::nullopt;
    }
    return Read{std::move(*bytes), std::move(result.source)};
}

bool SetFile::open(const QString &path, QString *error)
{
    std::optional<Read> file = read(path, error);
    if (!file)
        return false;
    m_source = std::move(file->source);
    m_stamp = FileAccess::DiskStamp(file->bytes);
    m_path = QFileInfo(path).absoluteFilePath();
    const CharacterSet set = m_source->characters();
    m_document->reset(set.glyphs, set.firstCode);
    setReport(m_source->readReport());
    rememberRecent();
    emit pathChanged(m_path);
    return true;
}

bool SetFile::save(QString *error) { return saveAs(m_path, error); }

bool SetFile::saveAs(const QString &path, QString *error)
{
    if (!m_source)
        m_source = SetSource::fromCharacterSet(currentSet());
    const QByteArray bytes = m_source->write();
    if (!FileAccess::writeFile(path, bytes, error))
        return false;
    m_stamp = FileAccess::DiskStamp(bytes);
    m_source->markSaved(bytes);
    const QString saved = QFileInfo(path).absoluteFilePath();
    const bool moved = saved != m_path;
    m_path = saved;
    m_document->markSaved();
    rememberRecent();
    if (moved)
        emit pathChanged(m_path);
    emit modifiedChanged();
    return true;
}

bool SetFile::isModified() const { return m_source ? m_source->isModified() : m_document->isModified(); }

bool SetFile::changedOnDisk() const { return !m_path.isEmpty() && m_stamp.differsFrom(m_path); }

void SetFile::close()
{
    const Glyph current = m_document->current();
    m_source.reset();
    m_stamp = {};
    m_path.clear();
    m_document->reset({current}, CharacterSet::kAsciiFirst);
    setReport({});
    emit pathChanged(m_path);
}

void SetFile::setReport(const QString &report)
{
    m_report = report;
    emit reportChanged(m_report);
}

QStringList SetFile::recentFiles() { return QSettings().value(kRecentKey).toStringList(); }

void SetFile::rememberRecent()
{
    QStringList recent = recentFiles();
    recent.removeAll(m_path);
    recent.prepend(m_path);
    if (!m_settings)
        m_settings = std::make_unique<QSettings>();
    m_settings->setValue(kRecentKey, recent.mid(0, kRecentFiles));
}

std::unique_ptr<SetSource> SetFile::readSource(const QString &path, QString *error)
{
    std::optional<Read> file = read(path, error);
    return file ? std::move(file->source) : nullptr;
}
