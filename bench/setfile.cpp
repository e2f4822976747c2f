// SPDX-License-Identifier: MIT
// A large character set file: opening it as the set window does (read,
// split into lines, every character line scanned, the disk stamp taken, the
// document filled, the file remembered among the recent ones) and saving it
// after one character changed (the file written anew, atomically, and
// stamped). Beside each, the
// same bytes read or written with plain file I/O as the baseline; saving is
// also set against an atomic QSaveFile write of the same bytes, synced to
// the disk before the rename as a save is, which shows how much of it is the
// safe replacement rather than our own work.
#include "Timing.h"
#include "document/CharacterDocument.h"
#include "document/SetFile.h"
#include "sourcefile/CodeLine.h"
#include "sourcefile/TemplateSet.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

constexpr int kCharacters = 4096;
constexpr int kRuns = 100;
// Every so many lines a label, and a comment after the character's number.
constexpr int kLabelEvery = 64;
constexpr int kCommentEvery = 5;
// The character the save changes, back and forth.
constexpr int kChangedCharacter = 1000;

// A firmware source as people keep them: a comment header, then one DEFB
// line per character, some with a label before or a comment after.
QByteArray largeSource()
{
    const QList<Glyph> ascii = SourceFile::templateSet().glyphs;
    QByteArray bytes = "; Zeichensatz für die 5×7-LED-Anzeige, 4096 Zeichen\n"
                       "; Je Zeile ein Zeichen: sieben Zeilencodes von oben nach unten\n"
                       ";\n";
    for (int i = 0; i < kCharacters; ++i) {
        if (i % kLabelEvery == 0)
            bytes += "BLOCK" + QByteArray::number(i / kLabelEvery) + ": ";
        bytes += "DEFB ";
        const Glyph &glyph = ascii.at(i % ascii.size());
        for (int row = 1; row <= Glyph::kRows; ++row)
            bytes += (row > 1 ? "," : "") + CodeLine::rowCodeText(glyph.rowCode(row)).toLatin1();
        bytes += ';' + QByteArray::number(i);
        if (i % kCommentEvery == 0)
            bytes += " Zeichen " + QByteArray::number(i);
        bytes += '\n';
    }
    return bytes;
}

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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    const QString path = dir.filePath(QStringLiteral("zeichensatz.asm"));
    const QByteArray bytes = largeSource();
    writePlain(path, bytes);

    const double plainRead = medianMicroseconds(kRuns, [&](int) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.readAll().size() != bytes.size())
            qFatal("plain read failed");
    });
    CharacterDocument document;
    SetFile file(&document);
    const double opened = medianMicroseconds(kRuns, [&](int) {
        QString error;
        if (!file.open(path, &error) || document.count() != kCharacters)
            qFatal("the set was not read: %s", qPrintable(error));
    });

    document.select(kChangedCharacter);
    const Glyph original = document.current();
    const Glyph changed = original.inverted();
    const QString saved = dir.filePath(QStringLiteral("gespeichert.asm"));
    const double plainWrite = medianMicroseconds(kRuns, [&](int) {
        writePlain(dir.filePath(QStringLiteral("einfach.asm")), bytes);
    });
    const double atomicWrite = medianMicroseconds(kRuns, [&](int) {
        writeAtomic(dir.filePath(QStringLiteral("atomar.asm")), bytes);
    });
    const double save = medianMicroseconds(kRuns, [&](int run) {
        document.edit(run % 2 == 0 ? changed : original, QStringLiteral("Invertieren"));
        QString error;
        if (!file.saveAs(saved, &error))
            qFatal("save failed: %s", qPrintable(error));
    });

    printRow("open 4096-character file vs QFile readAll", opened, plainRead, "us", "");
    printRow("save after one change vs QFile write", save, plainWrite, "us", "");
    printRow("save after one change vs synced QSaveFile write", save, atomicWrite, "us", "");
    return 0;
}
