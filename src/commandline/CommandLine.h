// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

class QTextStream;

// The program's command line, handled before any window exists:
//
//   rasterling [DATEI]                        the window, with DATEI opened
//   rasterling --export FORMAT [...] DATEI    the set in DATEI as text
//   rasterling --render TEXT [...] DATEI      TEXT in DATEI's characters as
//                                             the display's columns (TextColumns)
//
//   -h, --help, -v, --version
//   --export asm|c|hd44780|bdf  assembler table, C array, the C array of a
//                            character LCD's RAM (ExportOptions::Layout::Hd44780)
//                            or a BDF font; DATEI may be a BDF font too
//   -o, --output DATEI       into DATEI (atomically) instead of stdout
//   --directive DEFB|DB|.byte  asm only; default DEFB
//   --hex H|dollar|0x        asm only: 0FFH, $FF, 0xFF; default H, dollar for .byte
//   --columns                5 column bytes per character instead of 7 row bytes
//   --msb-top, --lsb-top     with --columns: row 1 in bit 6 (default) or bit 0
//   --active-high            lit lamp = 1 bit (default: 0 bit, as the code line)
//   --comments               each character's code and picture as a comment
//   --name NAME              the asm table's label, the C array's name; default font5x7
//   --static, --progmem      c and hd44780 only: a static array, in AVR's flash memory
//   --codes FROM-TO, --chars TEXT  only those characters (ExportOptions::choice)
//   --gap N                  with --render: dark columns after each character, 0..3
//   --read LAYOUT            DATEI as a table in that layout (see LayoutGuess);
//                            without it, DATEI in the program's own form or
//                            the guessed layout, named on err
//
// The C text is a header with an include guard unless -o names a C source
// file (.c, .cc, .cpp, .cxx).
//
// Nothing here needs an application object: QCommandLineParser::parse() is
// given the list and the German help and version texts are our own (Qt's
// process() would need a QCoreApplication and print English). So the start-up
// file can run it before it decides whether a QApplication is needed at all.
namespace CommandLine {

// A reader that stops early (| head) is no failure: the text ends there
// quietly, with kExitOk.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFileError = 1;  // also standard output that cannot be written
inline constexpr int kExitUsageError = 2;

// Where help, the version and exports go; every write is checked.
class Output
{
public:
    Output() = default;
    virtual ~Output() = default;
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    // 0 when every byte went out, else the errno of the failure.
    virtual int write(QByteArrayView bytes) = 0;
    // After the last write: 0 when all of it is out for good, else the errno.
    virtual int finish() = 0;
};

// Standard output, or another open descriptor: written directly, without a
// buffer whose late failure nobody would see, and closed at the end, where
// some file systems report their errors.
class DescriptorOutput final : public Output
{
public:
    explicit DescriptorOutput(int fd) : m_fd(fd) {}
    int write(QByteArrayView bytes) override;
    int finish() override;

private:
    int m_fd;
};

struct Outcome
{
    // True when the window is to be shown; exitCode is then meaningless.
    bool startWindow = false;
    QString fileToOpen;  // may be empty: the window starts with a new set
    int exitCode = kExitOk;
};

// arguments as QCoreApplication::arguments() gives them, the program first.
// Help, version and exports go to out, messages to err. From here on a
// reader that goes away no longer ends the program (SIGPIPE is ignored):
// the write fails with EPIPE instead, and every write is checked.
Outcome run(const QStringList &arguments, const QString &version, Output &out, QTextStream &err);

// The arguments of main() before any application object exists.
QStringList argumentsOf(int argc, const char *const *argv);

} // namespace CommandLine
