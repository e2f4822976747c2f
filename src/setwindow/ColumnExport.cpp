// SPDX-License-Identifier: MIT
#include "setwindow/ColumnExport.h"

#include "export/TextColumns.h"
#include "fileio/FileAccess.h"
#include "setwindow/FileQuestions.h"
#include "toolkit/FileChooser.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace ColumnExport {

namespace {

// The assembler filter lists the same six suffixes that isAssemblerPath tests, so a file chosen
// through it is written as a table.
const QString kFilters = u"C-Quellen (*.h *.c);;Assembler-Quellen (*.asm *.inc *.s *.z80 *.a80 *.mac);;Alle Dateien (*)"_s;

// An assembler source gets a table; any other file the C array, which a
// name without a suffix most likely wants.
bool isAssemblerPath(const QString &path)
{
    // Compared without regard to case against QFileInfo::suffix(), the text after the last dot:
    // "font.Z80" and "font.tar.s" count as assembler, while "font.h" and a bare "font" (empty
    // suffix) get the C array.
    static const QStringList kSuffixes{u"asm"_s, u"inc"_s, u"s"_s, u"z80"_s, u"a80"_s, u"mac"_s};
    return kSuffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

} // namespace

bool chooseAndWrite(QWidget *parent, FileQuestions *questions, const CharacterSet &set, const QString &setPath,
                    const QString &text, int gap)
{
    // Beside the set's file, where it has one.
    const QString name = TextColumns::kUsualName + u".h";
    // With a set at /a/b/set.inc the chooser starts in /a/b with the usual name plus ".h"; with no
    // set path it gets only that file name.
    const QString start = setPath.isEmpty() ? name : QFileInfo(setPath).dir().filePath(name);
    const QString path = FileChooser::saveFileName(parent, kTitle, start, kFilters);
    // An empty path from the chooser means cancelled: false without any message, and writeTo is
    // never reached.
    return !path.isEmpty() && writeTo(path, parent, questions, set, setPath, text, gap);
}

bool writeTo(const QString &path, QWidget *parent, FileQuestions *questions, const CharacterSet &set,
             const QString &setPath, const QString &text, int gap)
{
    // Checked before anything is built or asked. With no set path there is no file of the set to
    // protect.
    if (!setPath.isEmpty() && FileAccess::sameFile(path, setPath)) {
        questions->tellFailure(parent, kTitle,
                               u"„%1“ ist die Datei des Zeichensatzes selbst; bitte eine andere Datei wählen."_s.arg(
                                   FileAccess::displayName(path)));
        return false;
    }
    ExportOptions options;
    options.name = TextColumns::kUsualName;
    // Options start from ExportOptions' defaults. Only a path that is not assembler sets the
    // language to C and lets the path decide the header flag, so an assembler path keeps the
    // default language.
    if (!isAssemblerPath(path)) {
        options.language = ExportOptions::Language::C;
        options.header = ExportOptions::isHeaderPath(path);
    }
    // Nothing is asked for a text that cannot go out.
    const auto made = TextColumns::exportText(set, text, gap, options);
    // exportText gives either a QString, the reason the text cannot go out, or the bytes. The
    // reason is told before any question about replacing.
    if (const auto *problem = std::get_if<QString>(&made)) {
        questions->tellFailure(parent, kTitle, *problem);
        return false;
    }
    // Asked only when a regular file already exists at path. Refusing returns false with no
    // further message.
    if (QFileInfo(path).isFile() && !questions->askToReplace(parent, path))
        return false;
    QString error;
    if (!FileAccess::writeFile(path, std::get<QByteArray>(made), &error)) {
        questions->tellFailure(parent, kTitle, error);
        return false;
    }
    return true;
}

} // namespace ColumnExport
