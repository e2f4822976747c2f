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
// replacement rather than our own work. Then the steps of an edit (a lamp,
// an insertion and its undo, each with the question whether the file is
// modified) and the command line's read, against reading the file.
#include "LargeSets.h"
#include "Timing.h"
#include "document/CharacterDocument.h"
#include "document/SetFile.h"
#include "fileio/FileAccess.h"
#include "sourcefile/SetSource.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUndoStack>

#include <unistd.h>

namespace {

constexpr int kCharacters = 4096;
constexpr int kRuns = 100;
constexpr int kLargeRuns = 5;
// The character the save changes, back and forth.
constexpr int kChangedCharacter = 1000;
// As many as the command line names.
constexpr qsizetype kSkippedShown = 5;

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
    // In turn, so that the three meet the disk in the same moods.
    const std::vector<double> writes = medianMicrosecondsInTurn(
        runs, {[&](int) { writePlain(dir.filePath(QStringLiteral("einfach.asm")), bytes); },
               [&](int) { writeAtomic(dir.filePath(QStringLiteral("atomar.asm")), bytes); },
               [&](int run) {
                   document.edit(run % 2 == 0 ? changed : original, QStringLiteral("Invertieren"));
                   if (file.changedOnDisk())
                       qFatal("the file seems changed by another program");
                   QString error;
                   if (!file.save(&error))
                       qFatal("save failed: %s", qPrintable(error));
               }});
    const double plainWrite = writes[0];
    const double atomicWrite = writes[1];
    const double save = writes[2];

    // A lamp switched and the title's question asked, as each click does;
    // then a character inserted and taken back: neither may cost a pass over
    // the file, so against reading it once.
    const Glyph savedGlyph = document.current();
    const double edited = medianMicroseconds(runs * 10, [&](int run) {
        document.edit(run % 2 == 0 ? savedGlyph.inverted() : savedGlyph, QStringLiteral("Invertieren"));
        if (file.isModified() != (run % 2 == 0))
            qFatal("isModified is wrong after an edit");
    });
    const double inserted = medianMicroseconds(runs * 10, [&](int run) {
        if (run % 2 == 0)
            document.insertCharacter(kChangedCharacter, changed);
        else
            document.undoStack()->undo();
        if (file.isModified() != (run % 2 == 0))
            qFatal("isModified is wrong after an insertion");
    });
    // What the command line does before it exports: the set read, its
    // characters taken, its first skipped lines named.
    const double commandLine = medianMicroseconds(runs, [&](int) {
        const SourceReading::Result read = SourceReading::readFile(path);
        if (!read.source || read.source->characters().glyphs.isEmpty())
            qFatal("the set was not read: %s", qPrintable(read.error));
        read.source->skippedMessages(kSkippedShown);
    });

    const auto row = [size](const char *what, double measured, double baseline, const char *target) {
        const QByteArray name = QByteArray(what).replace("SIZE", size);
        printRow(name.constData(), measured, baseline, "us", target);
    };
    row("open SIZE vs QFile readAll", opened, plainRead, "ratio <= 20");
    row("save SIZE, one change, vs QFile write", save, plainWrite, "");
    row("save SIZE, one change, vs synced QSaveFile", save, atomicWrite, "ratio <= 1.5");
    row("lamp + isModified SIZE vs readAll", edited, plainRead, "ratio <= 0.01");
    row("insert/undo + isModified SIZE vs readAll", inserted, plainRead, "ratio <= 0.1");
    row("command-line read SIZE vs readAll", commandLine, plainRead, "ratio <= 20");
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
