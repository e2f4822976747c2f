// SPDX-License-Identifier: MIT
// Character set files of 4,096 characters and of the size limit (16 MiB):
// opening one as the set window does (read, split into lines, every
// character line scanned, what the check for changes by another program
// needs kept, the document filled, the file remembered among the recent
// ones) against reading its bytes with QFile::readAll, and saving it after
// one character changed as Speichern does (the check for changes by another
// program, then the file written anew, atomically) against writing the same
// bytes with plain file I/O and with an atomic QSaveFile synced to the disk
// before the rename as a save is, which shows how much of it is the safe
// replacement rather than our own work.
#include "LargeSets.h"
#include "Timing.h"
#include "document/CharacterDocument.h"
#include "document/SetFile.h"
#include "sourcefile/FileAccess.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

constexpr int kCharacters = 4096;
constexpr int kRuns = 100;
constexpr int kLargeRuns = 5;
// The character the save changes, back and forth.
constexpr int kChangedCharacter = 1000;

void writePlain(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("plain write failed");
}

void writeAtomic(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
        || ::fsync(file.handle()) != 0 || !file.commit())
        qFatal("atomic write failed");
}

// Opens and saves the file of bytes, runs times each, and prints the rows
// named by size.
void measure(const QTemporaryDir &dir, const QByteArray &bytes, const char *size, int runs)
{
    const QString path = dir.filePath(QStringLiteral("zeichensatz.asm"));
    writePlain(path, bytes);

    const double plainRead = medianMicroseconds(runs, [&](int) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.readAll().size() != bytes.size())
            qFatal("plain read failed");
    });
    CharacterDocument document;
    SetFile file(&document);
    const double opened = medianMicroseconds(runs, [&](int) {
        QString error;
        if (!file.open(path, &error))
            qFatal("the set was not read: %s", qPrintable(error));
    });

    // Saved where it was read, as Speichern does, so that the check compares
    // with a file that holds what was read or last saved.
    document.select(kChangedCharacter);
    const Glyph original = document.current();
    const Glyph changed = original.inverted();
    const double plainWrite = medianMicroseconds(runs, [&](int) {
        writePlain(dir.filePath(QStringLiteral("einfach.asm")), bytes);
    });
    const double atomicWrite = medianMicroseconds(runs, [&](int) {
        writeAtomic(dir.filePath(QStringLiteral("atomar.asm")), bytes);
    });
    const double save = medianMicroseconds(runs, [&](int run) {
        document.edit(run % 2 == 0 ? changed : original, QStringLiteral("Invertieren"));
        if (file.changedOnDisk())
            qFatal("the file seems changed by another program");
        QString error;
        if (!file.save(&error))
            qFatal("save failed: %s", qPrintable(error));
    });

    const QByteArray open = "open " + QByteArray(size) + " vs QFile readAll";
    const QByteArray saved = "save " + QByteArray(size) + ", one change, vs QFile write";
    const QByteArray savedAtomic = "save " + QByteArray(size) + ", one change, vs synced QSaveFile";
    printRow(open.constData(), opened, plainRead, "us", "ratio <= 20");
    printRow(saved.constData(), save, plainWrite, "us", "");
    printRow(savedAtomic.constData(), save, atomicWrite, "us", "ratio <= 1.5");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    measure(dir, LargeSets::characters(kCharacters), "4096 characters", kRuns);
    measure(dir, LargeSets::source(LargeSets::Lines::Characters, FileAccess::kMaxFileSize), "16 MiB",
            kLargeRuns);
    return 0;
}
