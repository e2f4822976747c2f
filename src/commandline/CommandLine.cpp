// SPDX-License-Identifier: MIT
#include "commandline/CommandLine.h"

#include "sourcefile/reading/SourceReading.h"
#include "export/CharacterChoice.h"
#include "export/SetExport.h"
#include "export/TextColumns.h"
#include "fileio/FileAccess.h"
#include "sourcefile/tables/LayoutGuess.h"
#include "sourcefile/SetSource.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <optional>
#include <unistd.h>
#include <utility>
#include <variant>

using namespace Qt::StringLiterals;

namespace CommandLine {

namespace {

// Used as the program's name in help and hints when there are no arguments to take argv[0] from.
const QString kDefaultProgram = u"rasterling"_s;
// The skipped lines named on standard error; the rest are counted.
constexpr qsizetype kSkippedLinesShown = 5;

// Every %1 is replaced by the program's name in run(); the help goes to standard output, not
// standard error.
const QString kHelp = uR"(Aufruf: %1 [DATEI]
        %1 --export FORMAT [OPTIONEN] DATEI
        %1 --render TEXT [--gap N] [--export asm] [OPTIONEN] DATEI

Ohne --export öffnet Rasterling die DATEI im Fenster.

  -h, --help                 zeigt diese Hilfe
  -v, --version              zeigt die Version
  --export FORMAT            schreibt den Zeichensatz aus DATEI als asm
                             (Assembler-Tabelle), c (C-Array), hd44780
                             (C-Array für das CGRAM einer Zeichen-LCD:
                             8 Bytes je Zeichen, Bit 4..0 = Spalte 1..5,
                             Lampe an = 1-Bit, das achte die achte Zeile)
                             oder bdf (BDF-2.1-Schrift); eine BDF-Schrift
                             als DATEI liefert die Codes 32 bis 126
  --render TEXT              schreibt TEXT in den Zeichen aus DATEI Spalte
                             für Spalte, wie die Anzeige ihn zeigt: jedes
                             Zeichen in seiner Breite, dann dunkle Spalten;
                             ein Byte je Spalte, Bit 0..6 = Zeile 1..7,
                             Bit 7 = achte Zeile, Lampe an = 1-Bit; als
                             C-Array, mit --export asm als Assembler-Tabelle
                             (--name, --directive, --hex, --static, -o und
                             --read gelten auch hier); \xNN schreibt jeden
                             Code
  --gap N                    mit --render: N dunkle Spalten nach jedem
                             Zeichen, 0 bis 3 (Vorgabe 1)
  -o, --output ZIEL          schreibt nach ZIEL statt auf die Standardausgabe
  --name NAME                Marke vor der asm-Tabelle, Name des C-Arrays
                             und seiner Konstanten NAME_FIRST und NAME_COUNT
                             (Vorgabe font5x7)
  --directive DEFB|DB|.byte  Direktive der asm-Ausgabe (Vorgabe DEFB)
  --hex H|dollar|0x          Hex-Schreibweise der asm-Ausgabe: 0FFH, $FF
                             oder 0xFF (Vorgabe H, bei .byte dollar)
  --columns                  5 Spaltenbytes je Zeichen statt 7 Zeilenbytes
  --msb-top                  mit --columns: Zeile 1 in Bit 6 (Vorgabe)
  --lsb-top                  mit --columns: Zeile 1 in Bit 0
                             (Bit 7 bleibt bei beiden ungenutzt)
  --records                  Proportionalschrift: vorweg 'F', 1, erster
                             Code, letzter Code, Zeilenzahl; je Zeichen
                             seine Breite, dann so viele Spaltenbytes
                             (Zeile 1 in Bit 0, Lampe an = 1-Bit, Bit 7
                             die achte Zeile)
  --width-table              Proportionalschrift: vorweg Bytezahl (2 Bytes,
                             nur ein Richtwert), breiteste Breite,
                             Zeilenzahl, erster Code, Anzahl und die
                             Breiten aller Zeichen, dann ihre Spaltenbytes
                             (7 Zeilen in Bit 1..7, 8 in Bit 0..7)
  --widths                   dazu eine Tabelle der Breiten (NAME_widths)
  --empty-width N            Breite leerer Zeichen (0 bis 5, Vorgabe 3);
                             ein Zeichensatz fester Breite nimmt sonst die
                             Breite seiner leuchtenden Spalten
  --active-high              leuchtende Lampe = 1-Bit (Vorgabe: 0-Bit
                             wie in der Codezeile)
  --comments                 Code und Bild jedes Zeichens als Kommentar
                             (nach .byte mit 0x als /* */, sonst mit ;)
  --static                   c: das Array ist static
  --progmem                  c: das Array liegt im Flash (PROGMEM, AVR)
  --codes VON-BIS            nur die Zeichen dieser Codes, etwa 65-90
                             (auch 0x41-0x5A oder ein Code allein)
  --chars ZEICHEN            nur diese Zeichen, in dieser Folge, etwa "ÄÖÜ"
                             (eine HD44780 hält 8 eigene Zeichen)
  --read AUFBAU              liest DATEI als Tabelle in diesem Aufbau, durch
                             Kommas getrennt: rows oder columns; msb-top,
                             msb-top=7 oder lsb-top (Zeile 1 im Bit 6, 7
                             oder 0); spacer (ein leeres sechstes Byte
                             nach den fünf Spalten); msb-left oder lsb-left
                             (Spalte 1 im Bit 4 oder 0); active-high oder
                             active-low;
                             bytes=7|8; skip=N; first=N; table=NAME, oder
                             glyphs (jedes Zeichen für sich: ein Array,
                             eine Marke, ein Makroaufruf oder ein #define
                             je Zeichen), oder widths=FORM (Schrift mit
                             Breiten): records (Breite vor jedem Zeichen),
                             widthtable (Kopf mit Breitentabelle), advance
                             (Breite nach den Zeilen), sized (Breite und
                             Höhe vor den Zeilen), pointers (Zeigertabelle
                             auf Felder, die mit der Breite beginnen) oder
                             packed (Bits dicht gepackt, mit Tabelle der
                             Zeichen), mit table=NAME.
                             Was fehlt, wird vermutet; ohne
                             --read die ganze Vermutung, genannt auf der
                             Standardfehlerausgabe

Die c-Ausgabe ist eine Header-Datei mit Include-Guard, außer mit
-o DATEI.c (auch .cc, .cpp, .cxx).
)"_s;

// A usage error: the message and the hint where help is.
struct UsageError
{
    // usageError prints this on a line of its own, followed by a line that points to --help.
    QString message;
};

// Wraps one QCommandLineParser; parse() has to run before any of the query methods read set
// options or values.
class Parser
{
public:
    Parser()
    {
        m_parser.addOptions({m_help, m_version, m_export, m_output, m_directive, m_hex, m_columns, m_msbTop,
                             m_lsbTop, m_activeHigh, m_comments, m_name, m_static, m_progmem, m_read, m_codes, m_chars,
                             m_records, m_widthTable, m_widths, m_emptyWidth});
        m_parser.addOptions({m_render, m_gap});
        // The window toolkit's own options ("-platform offscreen", "-display
        // :1", "-reverse") are the toolkit's to read later, not errors here.
        m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        for (const char *name : {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "geometry",
                                 "title", "style", "stylesheet", "session", "qwindowgeometry", "qwindowicon",
                                 "qwindowtitle"})
            m_parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), u"WERT"_s));
        // These toolkit flags take no value.
        for (const char *name : {"reverse", "nograb", "dograb", "sync", "widgetcount"})
            m_parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
    }

    // Checks the arguments; nothing when they are fine.
    std::optional<UsageError> parse(const QStringList &arguments)
    {
        if (m_parser.parse(arguments))
            return std::nullopt;
        if (!m_parser.unknownOptionNames().isEmpty())
            return UsageError{u"Unbekannte Option „%1“."_s.arg(dashed(m_parser.unknownOptionNames().constFirst()))};
        // The only other failure: a last option that takes a value has none.
        return UsageError{u"Der Option „%1“ fehlt ihr Wert."_s.arg(arguments.constLast())};
    }

    bool wantsHelp() const { return m_parser.isSet(m_help); }
    bool wantsVersion() const { return m_parser.isSet(m_version); }
    bool exports() const { return m_parser.isSet(m_export); }
    bool renders() const { return m_parser.isSet(m_render); }
    // run() calls this only after the --render case has been handled, so any --gap that reaches it
    // came without --render.
    std::optional<UsageError> checkNoGap() const
    {
        if (m_parser.isSet(m_gap))
            return UsageError{u"„--gap“ gilt nur mit --render."_s};
        return std::nullopt;
    }
    QStringList files() const { return m_parser.positionalArguments(); }
    std::optional<QString> output() const
    {
        return m_parser.isSet(m_output) ? std::optional<QString>(m_parser.value(m_output)) : std::nullopt;
    }

    // The first export option given without --export.
    std::optional<UsageError> checkNoExportOptions() const
    {
        // The list's order decides which option is named first; names().constLast() gives the long
        // name, so "-o" is reported as "--output".
        for (const QCommandLineOption *option : exportOptions()) {
            if (m_parser.isSet(*option))
                return UsageError{u"„%1“ gilt nur mit --export."_s.arg(dashed(option->names().constLast()))};
        }
        return std::nullopt;
    }

    // The steps have to run in this order. The layout is set before readProportional, which only
    // switches a Rows layout. readProportional comes before checkApplies, so the check sees the
    // final layout. readDirective comes before readHex, whose default depends on the directive.
    std::variant<ExportOptions, UsageError> exportOptions(const QString &format) const
    {
        ExportOptions options;
        // hd44780 is written as C; it differs from c only in its layout.
        const bool lcd = format == u"hd44780";
        if (format == u"c" || lcd)
            options.language = ExportOptions::Language::C;
        else if (format == u"bdf")
            options.language = ExportOptions::Language::Bdf;
        else if (format != u"asm")
            return UsageError{u"Unbekanntes Format „%1“ (asm, c, hd44780 oder bdf)."_s.arg(format)};
        // hd44780 is a layout of its own, named by the format.
        if (lcd)
            options.layout = ExportOptions::Layout::Hd44780;
        else if (m_parser.isSet(m_columns))
            options.layout = ExportOptions::Layout::Columns;
        if (auto error = readProportional(options))
            return *error;
        if (auto error = checkApplies(options, format))
            return *error;
        if (auto error = readEmptyWidth(options))
            return *error;
        if (auto error = readDirective(options))
            return *error;
        if (auto error = readHex(options))
            return *error;
        if (auto error = readLayout(options))
            return *error;
        // A name has to be a valid C name in every format and, for asm, also a valid assembler
        // label.
        if (m_parser.isSet(m_name)) {
            options.name = m_parser.value(m_name);
            if (auto problem = SetExport::cNameProblem(options.name))
                return UsageError{*problem};
            if (options.language == ExportOptions::Language::Assembler) {
                if (auto problem = SetExport::assemblerNameProblem(options.name))
                    return UsageError{*problem};
            }
        }
        if (m_parser.isSet(m_activeHigh))
            options.polarity = ExportOptions::Polarity::ActiveHigh;
        options.comments = m_parser.isSet(m_comments);
        options.isStatic = m_parser.isSet(m_static);
        options.progmem = m_parser.isSet(m_progmem);
        // A header is written to standard output, and to any -o path that isHeaderPath accepts;
        // the help names .c, .cc, .cpp and .cxx as the paths that are not headers.
        options.header = !m_parser.isSet(m_output) || ExportOptions::isHeaderPath(m_parser.value(m_output));
        if (m_parser.isSet(m_codes) && m_parser.isSet(m_chars))
            return UsageError{u"„--codes“ und „--chars“ schließen einander aus."_s};
        if (m_parser.isSet(m_codes))
            options.choice = ExportOptions::Choice::Codes;
        if (m_parser.isSet(m_chars))
            options.choice = ExportOptions::Choice::Characters;
        // Because the two options exclude each other, at most one of these values is non-empty, so
        // the sum is the value of whichever was given.
        options.chosen = m_parser.value(m_codes) + m_parser.value(m_chars);
        return options;
    }

    // The text to render, its gap and how it is written: c unless --export
    // says asm, and only the options that mean something for a text.
    struct Render
    {
        // The text as typed; TextColumns::exportText decodes it.
        QString text;
        int gap = TextColumns::kUsualGap;
        ExportOptions options;
    };
    std::variant<Render, UsageError> renderRequest() const
    {
        // These options shape a font table rather than a rendered text, so they are refused here.
        // The check comes before any other.
        for (const QCommandLineOption *option :
             {&m_columns, &m_msbTop, &m_lsbTop, &m_activeHigh, &m_comments, &m_progmem, &m_codes, &m_chars}) {
            if (m_parser.isSet(*option))
                return UsageError{u"„%1“ gilt nicht mit --render."_s.arg(dashed(option->names().constFirst()))};
        }
        // With --render, --export only chooses between c and asm, and c is used when it is absent.
        const QString format = m_parser.isSet(m_export) ? m_parser.value(m_export) : u"c"_s;
        if (format != u"c" && format != u"asm")
            return UsageError{u"--render schreibt c oder asm, nicht „%1“."_s.arg(format)};
        Render render{m_parser.value(m_render), TextColumns::kUsualGap, {}};
        if (m_parser.isSet(m_gap)) {
            bool isNumber = false;
            render.gap = m_parser.value(m_gap).toInt(&isNumber);
            // toInt fails for anything but an integer, and the allowed range comes from
            // TextColumns; "--gap 4" and "--gap x" both fail here.
            if (!isNumber || render.gap < TextColumns::kLeastGap || render.gap > TextColumns::kMostGap)
                return UsageError{u"„--gap“ braucht eine Zahl von %1 bis %2."_s.arg(TextColumns::kLeastGap).arg(
                    TextColumns::kMostGap)};
        }
        // The usual export checks still run, so --name, --directive, --hex, --static and -o are
        // checked as they are for a font.
        auto options = exportOptions(format);
        if (const auto *error = std::get_if<UsageError>(&options))
            return *error;
        render.options = std::get<ExportOptions>(options);
        // Without --name the array takes TextColumns' own name instead of the font's default.
        if (!m_parser.isSet(m_name))
            render.options.name = TextColumns::kUsualName;
        return render;
    }

    // This is empty when --export is not set; runExport only calls it when it is.
    QString format() const { return m_parser.value(m_export); }
    std::optional<QString> readWords() const
    {
        return m_parser.isSet(m_read) ? std::optional<QString>(m_parser.value(m_read)) : std::nullopt;
    }

private:
    // Single-letter names get one dash ("o" becomes "-o"), all others two.
    static QString dashed(const QString &name) { return (name.size() == 1 ? u"-"_s : u"--"_s) + name; }

    // --render and --gap are absent from this list; run() checks them separately.
    QList<const QCommandLineOption *> exportOptions() const
    {
        return {&m_output, &m_directive, &m_hex, &m_columns, &m_msbTop, &m_lsbTop, &m_activeHigh, &m_comments, &m_name,
                &m_static, &m_progmem, &m_read, &m_codes, &m_chars, &m_records, &m_widthTable, &m_widths,
                &m_emptyWidth};
    }

    // The value of an option that names one of a few choices (letter case
    // aside), stored in target; an unknown name is a usage error.
    template<typename Choice>
    std::optional<UsageError> readChoice(const QCommandLineOption &option,
                                         std::initializer_list<std::pair<QStringView, Choice>> choices, Choice &target,
                                         const QString &unknown) const
    {
        // When the option is unset, target keeps its value, which is the default already set.
        if (!m_parser.isSet(option))
            return std::nullopt;
        const QString value = m_parser.value(option);
        for (const auto &[name, choice] : choices) {
            // The match ignores letter case, so "defb" and ".BYTE" are accepted too.
            if (value.compare(name, Qt::CaseInsensitive) == 0) {
                target = choice;
                return std::nullopt;
            }
        }
        return UsageError{unknown.arg(value)};
    }

    std::optional<UsageError> readDirective(ExportOptions &options) const
    {
        using D = ExportOptions::Directive;
        return readChoice(m_directive, {{u"DEFB", D::Defb}, {u"DB", D::Db}, {u".byte", D::Byte}}, options.directive,
                          u"Unbekannte Direktive „%1“ (DEFB, DB oder .byte)."_s);
    }

    std::optional<UsageError> readHex(ExportOptions &options) const
    {
        using H = ExportOptions::HexStyle;
        // The directive's usual style is set before --hex is read, so that --hex overrides it and
        // .byte without --hex gets $FF, as the help says.
        options.hex = ExportOptions::usualHex(options.directive);
        return readChoice(m_hex, {{u"H", H::HSuffix}, {u"dollar", H::Dollar}, {u"$", H::Dollar}, {u"0x", H::ZeroX}},
                          options.hex, u"Unbekannte Hex-Schreibweise „%1“ (H, dollar oder 0x)."_s);
    }

    // The first option given that means nothing for the format and layout
    // chosen, as the export dialog greys it out. The LCD's RAM and a BDF
    // font have one form: nothing that would change it applies to them.
    std::optional<UsageError> checkApplies(const ExportOptions &options, const QString &format) const
    {
        const ExportOptions::Applies applies = options.applies();
        // For these forms every option that would change the form is reported as not applying to
        // the format itself.
        const bool oneForm = options.layout == ExportOptions::Layout::Hd44780
            || options.language == ExportOptions::Language::Bdf;
        // A proportional form keeps its own bit order and polarity.
        const QString named = options.layout == ExportOptions::Layout::Records ? u"--records"_s
            : options.layout == ExportOptions::Layout::WidthTable            ? u"--width-table"_s
                                                                             : format;
        struct Use
        {
            const QCommandLineOption *option;
            bool applies;
            QString onlyWhere;  // where it does, for asm and c
        };
        // The first entry that is set but does not apply decides the message, so this order is the
        // order in which errors are reported.
        const Use uses[]{{&m_columns, applies.layout && !oneForm, QString()},
                         {&m_msbTop, applies.bitOrder, u"mit --columns"_s},
                         {&m_lsbTop, applies.bitOrder, u"mit --columns"_s},
                         {&m_activeHigh, applies.polarity, QString()},
                         {&m_directive, applies.directive, u"für asm"_s},
                         {&m_hex, applies.hex, u"für asm"_s},
                         {&m_comments, applies.comments, QString()},
                         {&m_name, applies.name, QString()},
                         {&m_static, applies.isStatic, u"für c"_s},
                         {&m_progmem, applies.progmem, u"für c"_s},
                         {&m_records, applies.layout && !oneForm, QString()},
                         {&m_widthTable, applies.layout && !oneForm, QString()},
                         {&m_widths, applies.widths, u"für Zeilen und --columns"_s},
                         {&m_emptyWidth, applies.emptyWidth, u"mit --records, --width-table oder --widths"_s}};
        for (const Use &use : uses) {
            if (use.applies || !m_parser.isSet(*use.option))
                continue;
            const QString name = dashed(use.option->names().constFirst());
            // For a one-form format, or for an option that has no narrower place where it applies,
            // the message names what it does not apply to; otherwise it names where the option
            // does apply.
            if (oneForm || use.onlyWhere.isEmpty())
                return UsageError{u"„%1“ gilt nicht für %2."_s.arg(name, named)};
            return UsageError{u"„%1“ gilt nur %2."_s.arg(name, use.onlyWhere)};
        }
        return std::nullopt;
    }

    // --records, --width-table and --widths; one layout only.
    std::optional<UsageError> readProportional(ExportOptions &options) const
    {
        // --columns counts as well, so "--columns --records" fails here even though neither is
        // read as a layout in this method.
        const int layouts = int(m_parser.isSet(m_columns)) + int(m_parser.isSet(m_records))
            + int(m_parser.isSet(m_widthTable));
        if (layouts > 1)
            return UsageError{u"„--columns“, „--records“ und „--width-table“ schließen einander aus."_s};
        // The LCD's RAM and BDF keep their one form: checkApplies() refuses.
        const bool table = options.layout == ExportOptions::Layout::Rows
            && options.language != ExportOptions::Language::Bdf;
        if (table && m_parser.isSet(m_records))
            options.layout = ExportOptions::Layout::Records;
        if (table && m_parser.isSet(m_widthTable))
            options.layout = ExportOptions::Layout::WidthTable;
        // --widths is taken for any layout; checkApplies refuses it where it does not apply.
        options.widths = m_parser.isSet(m_widths);
        return std::nullopt;
    }

    std::optional<UsageError> readEmptyWidth(ExportOptions &options) const
    {
        if (!m_parser.isSet(m_emptyWidth))
            return std::nullopt;
        bool ok = false;
        const int width = m_parser.value(m_emptyWidth).toInt(&ok);
        // "--empty-width 6" and "--empty-width x" both fail, and the message quotes the value as
        // given.
        if (!ok || width < 0 || width > Glyph::kColumns)
            return UsageError{u"„--empty-width“ braucht eine Breite von 0 bis 5, nicht „%1“."_s.arg(
                m_parser.value(m_emptyWidth))};
        options.emptyWidth = width;
        return std::nullopt;
    }

    std::optional<UsageError> readLayout(ExportOptions &options) const
    {
        if (m_parser.isSet(m_msbTop) && m_parser.isSet(m_lsbTop))
            return UsageError{u"„--msb-top“ und „--lsb-top“ schließen einander aus."_s};
        // --msb-top is the default, so only --lsb-top changes bitOrder.
        if (m_parser.isSet(m_lsbTop))
            options.bitOrder = ExportOptions::BitOrder::TopIsLsb;
        return std::nullopt;
    }

    QCommandLineParser m_parser;
    const QCommandLineOption m_help{{u"h"_s, u"help"_s}};
    const QCommandLineOption m_version{{u"v"_s, u"version"_s}};
    const QCommandLineOption m_export{u"export"_s, QString(), u"FORMAT"_s};
    const QCommandLineOption m_output{{u"o"_s, u"output"_s}, QString(), u"ZIEL"_s};
    const QCommandLineOption m_directive{u"directive"_s, QString(), u"DIREKTIVE"_s};
    const QCommandLineOption m_hex{u"hex"_s, QString(), u"SCHREIBWEISE"_s};
    const QCommandLineOption m_columns{u"columns"_s};
    const QCommandLineOption m_msbTop{u"msb-top"_s};
    const QCommandLineOption m_lsbTop{u"lsb-top"_s};
    const QCommandLineOption m_activeHigh{u"active-high"_s};
    const QCommandLineOption m_comments{u"comments"_s};
    const QCommandLineOption m_name{u"name"_s, QString(), u"NAME"_s};
    const QCommandLineOption m_static{u"static"_s};
    const QCommandLineOption m_progmem{u"progmem"_s};
    const QCommandLineOption m_read{u"read"_s, QString(), u"AUFBAU"_s};
    const QCommandLineOption m_codes{u"codes"_s, QString(), u"VON-BIS"_s};
    const QCommandLineOption m_chars{u"chars"_s, QString(), u"ZEICHEN"_s};
    const QCommandLineOption m_render{u"render"_s, QString(), u"TEXT"_s};
    const QCommandLineOption m_gap{u"gap"_s, QString(), u"N"_s};
    const QCommandLineOption m_records{u"records"_s};
    const QCommandLineOption m_widthTable{u"width-table"_s};
    const QCommandLineOption m_widths{u"widths"_s};
    const QCommandLineOption m_emptyWidth{u"empty-width"_s, QString(), u"N"_s};
};

// Ends the run with a false first field and an empty path, unlike run()'s last return, which
// carries true and the file to open.
Outcome exitWith(int code) { return {false, QString(), code}; }

// The text on out, then out closed. A reader that stopped early (| head)
// took what it wanted: no message, and no failure.
Outcome print(Output &out, QByteArrayView text, QTextStream &err)
{
    // finish() runs even after a failed write, so the output is always closed. The write's error
    // is kept over the close's error.
    int failure = out.write(text);
    const int closing = out.finish();
    if (failure == 0)
        failure = closing;
    // SIGPIPE is ignored in run(), so a reader that has gone away shows up as EPIPE here instead
    // of ending the process.
    if (failure == 0 || failure == EPIPE)
        return exitWith(kExitOk);
    err << u"Die Standardausgabe kann nicht geschrieben werden: %1"_s.arg(FileAccess::reason(failure)) << '\n';
    err.flush();
    return exitWith(kExitFileError);
}

Outcome usageError(const UsageError &error, const QString &program, QTextStream &err)
{
    err << error.message << '\n' << u"Hilfe: %1 --help"_s.arg(program) << '\n';
    err.flush();
    return exitWith(kExitUsageError);
}

// As the window says it after opening, in the words of the file's form:
// what was left alone (DEFB lines that are no characters, a table's header
// bytes, a BDF glyph too large). The export holds the characters only.
void reportSkippedLines(const SetSource &source, const QString &path, QTextStream &err)
{
    // Nothing is written when nothing was skipped.
    const qsizetype count = source.skippedCount();
    if (count == 0)
        return;
    err << u"„%1“: %2 %3 Nicht in der Ausgabe:"_s.arg(FileAccess::displayName(path), source.countMessage(),
                                                      source.skippedLinesSummary(count))
        << '\n';
    // At most kSkippedLinesShown lines are listed; the line above has already given the count of
    // all of them.
    for (const QString &line : source.skippedMessages(kSkippedLinesShown))
        err << line << '\n';
    err.flush();
}

// What reading found that the window's report says too: a table's codes
// named out of order, a header that disagrees with the data.
void reportReadingNotes(const SetSource &source, const QString &path, QTextStream &err)
{
    for (const QString &note : source.readingNotes())
        err << u"„%1“: %2"_s.arg(FileAccess::displayName(path), note) << '\n';
    err.flush();
}

// The set in the one file the command names (command: "--export"), read as
// --read says or as guessed, with what reading found said on err; or how
// the command ends.
std::variant<CharacterSet, Outcome> readSet(const Parser &parser, const QString &command, const QString &program,
                                            QTextStream &err)
{
    // The same check serves --export and --render; command only names the one in the message.
    const QStringList files = parser.files();
    if (files.size() != 1)
        return usageError({u"%1 braucht genau eine Datei."_s.arg(command)}, program, err);
    // Not even a failed export may touch the file it is made from.
    if (const auto output = parser.output(); output && FileAccess::sameFile(*output, files.constFirst()))
        return usageError({u"„%1“ ist die Eingabedatei; der Export darf sie nicht ersetzen."_s.arg(
                              FileAccess::displayName(*output))},
                          program, err);
    const std::optional<QString> words = parser.readWords();
    const auto constraints = ByteLayoutWords::parse(words.value_or(QString()));
    // Words that --read cannot take are a usage error.
    if (const auto *error = std::get_if<QString>(&constraints))
        return usageError({*error}, program, err);
    SourceReading::Request request;
    // With --read only tables are considered, and its words fix the parts of the layout they name;
    // the rest is guessed.
    request.tablesOnly = words.has_value();
    request.fixed = std::get<LayoutConstraints>(constraints);
    const SourceReading::Result read = SourceReading::readFile(files.constFirst(), request);
    if (!read.source) {
        err << read.error << '\n';
        err.flush();
        return exitWith(kExitFileError);
    }
    // The guess is reported only without --read. It is given in the words --read takes, so the
    // user can repeat it to fix the layout.
    if (read.guess && !words)
        err << u"Vermuteter Aufbau: --read %1 (%2)"_s.arg(read.words, LayoutGuess::certaintyWord(read.guess->certainty))
            << '\n';
    reportSkippedLines(*read.source, files.constFirst(), err);
    reportReadingNotes(*read.source, files.constFirst(), err);
    err.flush();
    // Skipped lines and reading notes go to standard error before the characters are returned, so
    // they appear before any output.
    return read.source->characters();
}

// text into the file -o names (atomically), or on out.
Outcome deliver(const Parser &parser, const QByteArray &text, Output &out, QTextStream &err)
{
    // With -o the text goes to the file, and a failure there is a file error; without -o it goes
    // to out through print().
    if (const auto output = parser.output()) {
        QString error;
        if (!FileAccess::writeFile(*output, text, &error)) {
            err << error << '\n';
            err.flush();
            return exitWith(kExitFileError);
        }
        return exitWith(kExitOk);
    }
    return print(out, text, err);
}

Outcome runExport(const Parser &parser, const QString &program, Output &out, QTextStream &err)
{
    // The options are checked before the file is read, so a usage error is reported without
    // touching the file.
    const auto options = parser.exportOptions(parser.format());
    if (const auto *error = std::get_if<UsageError>(&options))
        return usageError(*error, program, err);
    const auto read = readSet(parser, u"--export"_s, program, err);
    if (const auto *ended = std::get_if<Outcome>(&read))
        return *ended;
    const CharacterSet &set = std::get<CharacterSet>(read);
    ExportOptions chosen = std::get<ExportOptions>(options);
    // --codes or --chars that do not fit the set end as a usage error.
    if (const auto problem = CharacterChoice::problem(set, chosen))
        return usageError({*problem}, program, err);
    // An eighth row the set's characters use goes out where the layout has
    // room for it; where it has none, the loss is said before the output.
    chosen.eighthRow = set.eighthRowCount() > 0;
    // The loss is reported, but the export still goes on and succeeds.
    if (const qsizetype lost = SetExport::eighthRowsLost(set, chosen); lost > 0) {
        err << SetExport::eighthRowLossMessage(lost) << '\n';
        err.flush();
    }
    return deliver(parser, SetExport::exportSet(set, chosen), out, err);
}

// A text in the set's characters, column by column (TextColumns).
Outcome runRender(const Parser &parser, const QString &program, Output &out, QTextStream &err)
{
    const auto request = parser.renderRequest();
    if (const auto *error = std::get_if<UsageError>(&request))
        return usageError(*error, program, err);
    const auto read = readSet(parser, u"--render"_s, program, err);
    if (const auto *ended = std::get_if<Outcome>(&read))
        return *ended;
    const Parser::Render &render = std::get<Parser::Render>(request);
    // exportText gives either a problem, which is reported as a usage error, or the bytes to
    // deliver.
    const auto text = TextColumns::exportText(std::get<CharacterSet>(read), render.text, render.gap, render.options);
    if (const auto *problem = std::get_if<QString>(&text))
        return usageError({*problem}, program, err);
    return deliver(parser, std::get<QByteArray>(text), out, err);
}

} // namespace

// Returns the write's error number, 0 on success, which is the form print() checks.
int DescriptorOutput::write(QByteArrayView bytes) { return FileAccess::writeAll(m_fd, bytes); }

// Returns 0 on success or on EINTR, otherwise errno.
int DescriptorOutput::finish()
{
    // After EINTR the descriptor is closed all the same on Linux.
    return ::close(m_fd) == 0 || errno == EINTR ? 0 : errno;
}

// The checks run in this order: parse, help, version, render, gap, export, export options, then
// the file count. Help and version win over everything else that was parsed without error.
Outcome run(const QStringList &arguments, const QString &version, Output &out, QTextStream &err)
{
    // Writing to a pipe that has closed then fails with EPIPE instead of ending the process;
    // print() treats that as success.
    std::signal(SIGPIPE, SIG_IGN);
    // Only the file name of argv[0] is kept, for the help text and hints.
    const QString program = arguments.isEmpty() ? kDefaultProgram : QFileInfo(arguments.constFirst()).fileName();
    Parser parser;
    if (const auto error = parser.parse(arguments))
        return usageError(*error, program, err);
    if (parser.wantsHelp())
        return print(out, kHelp.arg(program).toUtf8(), err);
    if (parser.wantsVersion())
        return print(out, u"Rasterling %1\n"_s.arg(version).toUtf8(), err);
    // --render is checked first because with it --export only chooses the output format.
    if (parser.renders())
        return runRender(parser, program, out, err);
    if (const auto error = parser.checkNoGap())
        return usageError(*error, program, err);
    if (parser.exports())
        return runExport(parser, program, out, err);
    if (const auto error = parser.checkNoExportOptions())
        return usageError(*error, program, err);
    const QStringList files = parser.files();
    if (files.size() > 1)
        return usageError({u"Es kann nur eine Datei geöffnet werden."_s}, program, err);
    // Starts the window with the one file, or with an empty path when none was named.
    return {true, files.value(0), kExitOk};
}

QStringList argumentsOf(int argc, const char *const *argv)
{
    QStringList arguments;
    // Each argument is decoded from the local 8-bit encoding.
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace CommandLine
