// SPDX-License-Identifier: MIT
// Every way the program writes a file, against a full disk, a file larger
// than this process may write and a file system mounted read-only: the old
// file stays whole, no temporary file is left, the message names the file
// and the reason in German, the set keeps its changes, and once the fault is
// gone the same action writes everything.
#include "CommandLineSupport.h"
#include "FileFaults.h"
#include "FileSupport.h"
#include "SetWindowSupport.h"
#include "commandline/CommandLine.h"
#include "export/SetExport.h"
#include "export/TextColumns.h"
#include "setwindow/ExportDialog.h"
#include "sourcefile/ownform/AssemblerSource.h"
#include "sourcefile/ownform/TemplateSet.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kFixture = u"" RASTERLING_TESTS_DIR "/fixtures/firmware.asm"_s;

enum class WritePath { Save, SaveAs, NewThenSave, ExportDialog, CommandLine, ProbeColumns, Render };
enum class Fault { DiskFull, FileSizeLimit, ReadOnlyFileSystem };

// What the Probetext's columns and --render write: characters the fixture
// has too (codes 33 to 39).
const QString kColumnsText = u"!#'"_s;

// Below what any of the paths writes, and far below QSaveFile's buffer, so
// that a write into the buffer succeeds and only its final flush fails.
constexpr rlim_t kSmallFileLimit = 100;

// The bytes a set file holds after its first character is inverted.
QByteArray withFirstInverted(AssemblerSource source)
{
    source.setCharacter(0, source.character(0).inverted());
    return source.write();
}

// One way of writing, made ready up to the write itself.
class Writer
{
public:
    Writer(WritePath path, const QString &target, const QString &input)
        : m_path(path)
        , m_target(target)
        , m_input(input)
    {
        switch (path) {
        case WritePath::Save:
        case WritePath::SaveAs:
            m_windows = std::make_unique<Windows>();
            m_windows->sets.openFile(path == WritePath::Save ? target : input);
            invertFirst();
            m_expected = withFirstInverted(readOrFail<AssemblerSource>(fileBytes(input)));
            break;
        case WritePath::NewThenSave:
            m_windows = std::make_unique<Windows>();
            m_windows->choose(u"Neu aus &Vorlage"_s);
            invertFirst();
            m_expected = withFirstInverted(AssemblerSource::fromCharacterSet(SourceFile::templateSet()));
            break;
        case WritePath::ExportDialog:
            m_dialog = std::make_unique<ExportDialog>(SourceFile::templateSet(), input, &m_questions);
            m_expected = SetExport::exportSet(SourceFile::templateSet(), m_dialog->options());
            break;
        case WritePath::CommandLine:
            m_expected = SetExport::exportSet(readOrFail<AssemblerSource>(fileBytes(input)).characters(), ExportOptions());
            break;
        case WritePath::ProbeColumns: {
            // A set with a change: the export of its Probetext leaves it changed.
            m_windows = std::make_unique<Windows>();
            m_windows->choose(u"Neu aus &Vorlage"_s);
            m_windows->sets.setProbeText(kColumnsText);
            invertFirst();
            ExportOptions assembler;
            assembler.name = TextColumns::kUsualName;
            m_expected = columnsOf(SourceFile::templateSet(), assembler);
            break;
        }
        case WritePath::Render: {
            ExportOptions c;
            c.language = ExportOptions::Language::C;
            c.name = TextColumns::kUsualName;
            m_expected = columnsOf(readOrFail<AssemblerSource>(fileBytes(input)).characters(), c);
            break;
        }
        }
    }

    // One try; message is what the user was told.
    bool attempt(QString *message)
    {
        // The file dialog answered with the target; every question answered
        // yes, so that the write itself is what fails.
        ModalAnswers fileDialog(m_target);
        ScriptedQuestions &questions = m_windows ? m_windows->questions : m_questions;
        questions.always = {u"Überschreiben"_s, u"Ersetzen"_s};
        questions.asked.clear();
        bool written = false;
        switch (m_path) {
        case WritePath::Save:
            written = m_windows->sets.save();
            break;
        case WritePath::SaveAs:
            written = m_windows->sets.saveAs(m_target);
            break;
        case WritePath::NewThenSave:
            m_windows->choose(u"&Speichern"_s);
            written = m_windows->file.path() == m_target && !m_windows->sets.isWindowModified();
            break;
        case WritePath::ExportDialog:
            written = m_dialog->exportTo(m_target);
            break;
        case WritePath::CommandLine: {
            const CommandLineRun run = runCommandLine({u"--export"_s, u"asm"_s, u"-o"_s, m_target, m_input});
            *message = run.err;
            return run.outcome.exitCode == CommandLine::kExitOk;
        }
        case WritePath::ProbeColumns:
            QTest::mouseClick(m_windows->sets.findChild<QPushButton *>(u"btnExportColumns"_s), Qt::LeftButton);
            written = fileBytes(m_target) == m_expected;
            break;
        case WritePath::Render: {
            const CommandLineRun run = runCommandLine({u"--render"_s, kColumnsText, u"-o"_s, m_target, m_input});
            *message = run.err;
            return run.outcome.exitCode == CommandLine::kExitOk;
        }
        }
        *message = (questions.subjects(ScriptedQuestions::Kind::Failure) + fileDialog.texts).join(u'\n');
        return written;
    }

    QByteArray expected() const { return m_expected; }

    // A window's set still counts as changed, and its title says so.
    bool keepsChanges() const
    {
        return !m_windows || (m_windows->document().isModified() && m_windows->sets.isWindowModified());
    }

private:
    void invertFirst() { m_windows->document().edit(m_windows->document().current().inverted(), u"Invertieren"_s); }
    static QByteArray columnsOf(const CharacterSet &set, const ExportOptions &options)
    {
        const auto made = TextColumns::exportText(set, kColumnsText, TextColumns::kUsualGap, options);
        return std::holds_alternative<QByteArray>(made) ? std::get<QByteArray>(made) : QByteArray();
    }

    WritePath m_path;
    QString m_target;
    QString m_input;
    ScriptedQuestions m_questions;
    std::unique_ptr<Windows> m_windows;
    std::unique_ptr<ExportDialog> m_dialog;
    QByteArray m_expected;
};

} // namespace

Q_DECLARE_METATYPE(WritePath)
Q_DECLARE_METATYPE(Fault)

class TestWriteFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oldFileStaysWhole_data();
    void oldFileStaysWhole();

private:
    QTemporaryDir m_dir;
};

void TestWriteFaults::initTestCase() { QVERIFY(m_dir.isValid()); }

void TestWriteFaults::oldFileStaysWhole_data()
{
    QTest::addColumn<WritePath>("path");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("reason");

    const QList<std::pair<const char *, WritePath>> paths{
        {"Speichern", WritePath::Save},
        {"Speichern unter", WritePath::SaveAs},
        {"Neu, dann Speichern", WritePath::NewThenSave},
        {"Exportieren", WritePath::ExportDialog},
        {"--export -o", WritePath::CommandLine},
        {"Als Spalten exportieren", WritePath::ProbeColumns},
        {"--render -o", WritePath::Render}};
    const QList<std::tuple<const char *, Fault, QString>> faults{
        {"disk full", Fault::DiskFull, u"Auf dem Datenträger ist kein Platz mehr frei."_s},
        {"file size limit", Fault::FileSizeLimit, u"Die Datei würde größer, als erlaubt ist."_s},
        {"read-only file system", Fault::ReadOnlyFileSystem, u"Das Dateisystem ist nur zum Lesen eingehängt."_s}};
    for (const auto &[pathName, path] : paths) {
        for (const auto &[faultName, fault, reason] : faults)
            QTest::addRow("%s, %s", pathName, faultName) << path << fault << reason;
    }
}

void TestWriteFaults::oldFileStaysWhole()
{
    QFETCH(WritePath, path);
    QFETCH(Fault, fault);
    QFETCH(QString, reason);

    SmallFileSystem disk;
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.problem()));
    const QString input = m_dir.filePath(u"eingabe.asm"_s);
    const QByteArray old = fileBytes(kFixture);
    QVERIFY(writeFileBytes(input, old));
    const QString target = disk.filePath(u"zeichen.asm"_s);
    QVERIFY(writeFileBytes(target, old));
    Writer writer(path, target, input);

    {
        std::optional<FileSizeLimit> limit;
        switch (fault) {
        case Fault::DiskFull:
            QVERIFY(disk.fill());
            break;
        case Fault::FileSizeLimit:
            limit.emplace(kSmallFileLimit);
            break;
        case Fault::ReadOnlyFileSystem:
            QVERIFY(disk.setReadOnly(true));
            break;
        }
        QString message;
        const bool written = writer.attempt(&message);
        limit.reset();
        QVERIFY(!written);
        QVERIFY2(message.contains(u"„" + target + u"“") && message.contains(reason), qPrintable(message));
        QCOMPARE(fileBytes(target), old);
        QCOMPARE(disk.entries(), QStringList{u"zeichen.asm"_s});
        QVERIFY(writer.keepsChanges());
    }

    // The fault is gone: the same action writes everything.
    disk.makeRoom();
    QVERIFY(disk.setReadOnly(false));
    QString message;
    QVERIFY2(writer.attempt(&message), qPrintable(message));
    QCOMPARE(fileBytes(target), writer.expected());
    QCOMPARE(disk.entries(), QStringList{u"zeichen.asm"_s});
}

QTEST_MAIN(TestWriteFaults)
#include "tst_writefaults.moc"
