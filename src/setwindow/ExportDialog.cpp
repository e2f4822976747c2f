// SPDX-License-Identifier: MIT
#include "setwindow/ExportDialog.h"

#include "export/CharacterChoice.h"
#include "export/CharacterWidths.h"
#include "export/SetExport.h"
#include "setwindow/BitDiagram.h"
#include "setwindow/ExportPreview.h"
#include "setwindow/FileQuestions.h"
#include "fileio/FileAccess.h"
#include "toolkit/FileChooser.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QValidator>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The choices of each list, in the order of their enum's values.
const QStringList kLanguages{u"Assembler"_s, u"C"_s, u"BDF-Schrift"_s};
// Each list's size is also the bound storedOptions checks a remembered index against, so adding or
// removing an entry changes which stored values are still used.
const QStringList kDirectives{u"DEFB"_s, u"DB"_s, u".byte"_s};
const QStringList kHexStyles{u"0FFH"_s, u"$FF"_s, u"0xFF"_s};
const QStringList kLayouts{u"Zeilen (7 Bytes je Zeichen)"_s, u"Spalten (5 Bytes je Zeichen)"_s,
                           u"HD44780-Zeichen-RAM (8 Zeilenbytes, für createChar)"_s,
                           u"Proportional: je Zeichen Breite und Spalten (Kopf 'F', 1, …)"_s,
                           u"Proportional: Kopf mit Breitentabelle, dann die Spalten"_s};
const QStringList kBitOrders{u"Zeile 1 in Bit 6, Zeile 7 in Bit 0"_s, u"Zeile 1 in Bit 0, Zeile 7 in Bit 6"_s};
const QStringList kPolarities{u"Aktiv low (leuchtend = 0, wie die Codezeile)"_s, u"Aktiv high (leuchtend = 1)"_s};
// Index for index these match kChoiceExamples: "Alle" pairs with an empty example, so its disabled
// field shows no placeholder.
const QStringList kChoices{u"Alle"_s, u"Codes von-bis"_s, u"Diese Zeichen"_s};
// What the field takes for each choice, as an example.
const QStringList kChoiceExamples{QString(), u"65-90"_s, u"ÄÖÜ"_s};

// Every remembered option sits under this QSettings group. storedOptions reads it and storeOptions
// writes it, with the same keys.
const QString kSettingsGroup = u"export"_s;
// sizeHint() is first expanded to at least this size and then bounded by the screen, so on a small
// screen the screen wins. A 1280×720 work area bounds the size to 1216×656, which 900×520 fits
// unchanged.
const QSize kSmallestStart(900, 520);
// Left on the screen for the window manager's frame.
constexpr int kFrameRoom = 64;
// Used as the file name when the set has none. QFileInfo gives it the path ".", so a C export is
// proposed as "./Unbenannt.h".
const QString kUntitled = u"Unbenannt"_s;

// The box is parented to the given widget, which deletes it. The first text becomes the current
// item.
QComboBox *choices(const QStringList &texts, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->addItems(texts);
    return box;
}

// Lets only what can become a C name be typed; a keyword or a taken name
// is on the way to one ("int" to "interval"), so it may be typed but does
// not count.
class CNameValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // An empty field is Intermediate, so it may be cleared. A text that is not an identifier is
    // Invalid, and the keystroke is refused. An identifier that cNameProblem flags is shown, but
    // hasAcceptableInput() stays false, so options() leaves such a name out.
    State validate(QString &input, int &) const override
    {
        if (input.isEmpty())
            return Intermediate;
        if (!SetExport::isCIdentifier(input))
            return Invalid;
        return SetExport::cNameProblem(input) ? Intermediate : Acceptable;
    }
};

template<typename Enum>
Enum chosen(const QComboBox *box)
{
    // The index is cast straight to the enum; this is why each list must follow its enum's order.
    return Enum(box->currentIndex());
}

template<typename Enum>
Enum storedChoice(const QSettings &settings, const QString &key, Enum fallback, int count)
{
    // A stored value outside 0..count-1 gives the fallback: with count 3, 5 and -1 both fall back.
    // A value that is not a number reads as 0 and so yields the first choice.
    const int value = settings.value(key, int(fallback)).toInt();
    return value >= 0 && value < count ? Enum(value) : fallback;
}

} // namespace

// The two flags are computed once from the set and are not updated later, so they reflect the set
// as it was when the dialog opened.
ExportDialog::ExportDialog(const CharacterSet &set, const QString &sourcePath, FileQuestions *questions,
                           QWidget *parent)
    : QDialog(parent)
    , m_set(set)
    , m_sourcePath(sourcePath)
    , m_questions(questions)
    , m_setUsesEighthRow(set.eighthRowCount() > 0)
    , m_fixedWidth(CharacterWidths::fixedWidth(set))
{
    setWindowTitle(u"Exportieren"_s);
    auto *form = new QFormLayout;
    m_language = choices(kLanguages, this);
    m_directive = choices(kDirectives, this);
    m_hex = choices(kHexStyles, this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(u"exportName"_s);
    m_name->setToolTip(u"Die Marke vor der Assembler-Tabelle oder der Name des C-Arrays; "
                       "die C-Konstanten heißen NAME_FIRST und NAME_COUNT."_s);
    // The validator's parent is the field, so it is deleted with it.
    m_name->setValidator(new CNameValidator(m_name));
    m_nameProblem = new QLabel(this);
    m_nameProblem->setObjectName(u"exportNameProblem"_s);
    m_nameProblem->setWordWrap(true);
    m_nameProblem->hide();
    m_layout = choices(kLayouts, this);
    m_bitOrder = choices(kBitOrders, this);
    m_polarity = choices(kPolarities, this);
    m_comments = new QCheckBox(u"&Je Zeichen ein Kommentar mit Nummer und Bild"_s, this);
    m_static = new QCheckBox(u"Als s&tatic deklarieren"_s, this);
    m_progmem = new QCheckBox(u"Im &Flash ablegen (PROGMEM, AVR)"_s, this);
    m_widths = new QCheckBox(u"&Mit Tabelle der Breiten (NAME_widths)"_s, this);
    m_emptyWidth = new QSpinBox(this);
    // From 0 up to Glyph::kColumns; storedOptions clamps a remembered width to the same range.
    m_emptyWidth->setRange(0, Glyph::kColumns);
    m_emptyWidth->setSuffix(u" Spalten"_s);
    m_emptyWidth->setToolTip(u"Ein Zeichensatz fester Breite geht so breit hinaus wie die leuchtenden Spalten "
                             "jedes Zeichens; ein Zeichen ohne leuchtende Lampe so breit wie hier gewählt. "
                             "Eine Proportionalschrift behält ihre Breiten."_s);
    // Named after the fields they choose, as ExportOptions::Applies names them.
    for (const auto &[field, name] : std::initializer_list<std::pair<QWidget *, QString>>{
             {m_language, u"Language"_s}, {m_directive, u"Directive"_s}, {m_hex, u"Hex"_s},
             {m_layout, u"Layout"_s}, {m_bitOrder, u"BitOrder"_s}, {m_polarity, u"Polarity"_s},
             {m_comments, u"Comments"_s}, {m_static, u"IsStatic"_s}, {m_progmem, u"Progmem"_s},
             {m_widths, u"Widths"_s}, {m_emptyWidth, u"EmptyWidth"_s}})
        field->setObjectName(u"export"_s + name);
    m_choice = choices(kChoices, this);
    m_choice->setObjectName(u"exportChoice"_s);
    m_chosen = new QLineEdit(this);
    m_chosen->setObjectName(u"exportChosen"_s);
    m_chosen->setToolTip(u"Ein Codebereich wie 65-90 oder die Zeichen selbst, etwa die acht eigenen Zeichen "
                         "einer HD44780-Anzeige."_s);
    m_choiceProblem = new QLabel(this);
    m_choiceProblem->setObjectName(u"exportChoiceProblem"_s);
    m_choiceProblem->setWordWrap(true);
    m_choiceProblem->hide();
    auto *choiceRow = new QHBoxLayout;
    choiceRow->addWidget(m_choice);
    choiceRow->addWidget(m_chosen, 1);
    form->addRow(u"&Sprache:"_s, m_language);
    form->addRow(u"&Direktive:"_s, m_directive);
    form->addRow(u"&Hexadezimal:"_s, m_hex);
    form->addRow(u"&Name:"_s, m_name);
    form->addRow(QString(), m_nameProblem);
    form->addRow(u"&Anordnung:"_s, m_layout);
    form->addRow(u"&Bitfolge:"_s, m_bitOrder);
    form->addRow(u"&Polarität:"_s, m_polarity);
    form->addRow(QString(), m_comments);
    form->addRow(QString(), m_static);
    form->addRow(QString(), m_progmem);
    form->addRow(QString(), m_widths);
    form->addRow(u"Breite &leerer Zeichen:"_s, m_emptyWidth);
    form->addRow(u"&Zeichen:"_s, choiceRow);
    form->addRow(QString(), m_choiceProblem);
    // labelForField returns the label made from the row's text. Its & shortcut has no single
    // widget to reach in a layout, so the choice box is made its buddy here.
    static_cast<QLabel *>(form->labelForField(choiceRow))->setBuddy(m_choice);

    m_diagram = new BitDiagram(this);
    m_diagram->setObjectName(u"bitDiagram"_s);
    m_layoutText = new QLabel(this);
    m_layoutText->setObjectName(u"layoutText"_s);
    m_layoutText->setWordWrap(true);
    auto *settings = new QVBoxLayout;
    settings->addLayout(form);
    settings->addWidget(m_diagram, 0, Qt::AlignHCenter);
    settings->addWidget(m_layoutText);
    settings->addStretch(1);

    m_preview = new ExportPreview(this);
    m_preview->setObjectName(u"exportPreview"_s);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(u"Schließen"_s);
    m_copy = buttons->addButton(u"&Kopieren"_s, QDialogButtonBox::ActionRole);
    m_copy->setObjectName(u"copyExport"_s);
    m_copy->setToolTip(u"Legt die ganze Ausgabe in die Zwischenablage."_s);
    m_save = buttons->addButton(u"Speichern &unter…"_s, QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_copy, &QPushButton::clicked, this, &ExportDialog::copyToClipboard);
    connect(m_save, &QPushButton::clicked, this, &ExportDialog::saveAs);

    // Below the preview, where the output it speaks of is.
    m_eighthRowLoss = new QLabel(this);
    m_eighthRowLoss->setObjectName(u"exportEighthRowLoss"_s);
    m_eighthRowLoss->setWordWrap(true);
    m_eighthRowLoss->hide();
    auto *output = new QVBoxLayout;
    output->addWidget(m_preview, 1);
    output->addWidget(m_eighthRowLoss);
    auto *columns = new QHBoxLayout;
    columns->addLayout(settings);
    columns->addLayout(output, 1);
    // The clipboard shows nothing by itself: the dialog says it was done.
    m_status = new QLabel(this);
    m_status->setObjectName(u"exportStatus"_s);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);

    // Stored options are applied before any signal is connected. Otherwise the directive handler
    // would replace the stored hex style with the directive's usual one, and optionsChanged would
    // run once for each field.
    setOptions(storedOptions());
    // Choosing a directive chooses the hex form its assemblers read, as the
    // command line does; the hex form can be changed after.
    connect(m_directive, &QComboBox::currentIndexChanged, this, [this] {
        // Setting the hex box emits its own currentIndexChanged, which reaches optionsChanged
        // through the connections below, as the directive change does too.
        m_hex->setCurrentIndex(int(ExportOptions::usualHex(chosen<ExportOptions::Directive>(m_directive))));
    });
    // Each box reaches optionsChanged, which rebuilds the whole state from options().
    // showPolarity's own changes to m_polarity are blocked from this connection.
    for (QComboBox *box : {m_language, m_directive, m_hex, m_layout, m_bitOrder, m_polarity, m_choice})
        connect(box, &QComboBox::currentIndexChanged, this, &ExportDialog::optionsChanged);
    for (QLineEdit *field : {m_name, m_chosen})
        connect(field, &QLineEdit::textChanged, this, &ExportDialog::optionsChanged);
    for (QCheckBox *box : {m_comments, m_static, m_progmem, m_widths})
        connect(box, &QCheckBox::toggled, this, &ExportDialog::optionsChanged);
    connect(m_emptyWidth, &QSpinBox::valueChanged, this, &ExportDialog::optionsChanged);
    // Run once by hand because setOptions ran before the connections existed. This makes the
    // enabled fields, messages and preview match the stored options from the start.
    optionsChanged();
    // Wide enough for the preview to show the table's lines whole where the
    // screen has room for it, not only what the options leave beside them.
    QSize wanted = sizeHint().expandedTo(kSmallestStart);
    // The size is bounded by the screen's available area less kFrameRoom each way: a 1366×768 area
    // bounds it to 1302×704.
    if (const QScreen *room = screen())
        wanted = wanted.boundedTo(room->availableGeometry().size() - QSize(kFrameRoom, kFrameRoom));
    resize(wanted);
}

// Remembered once, when the dialog goes: writing the settings file costs
// more than a frame, too much for every keystroke.
ExportDialog::~ExportDialog() { storeOptions(options()); }

// Reads the options back from the widgets. While the HD44780 layout forces the polarity box, the
// polarity returned is the held one, the user's own choice, so that choice is also what
// storeOptions remembers.
ExportOptions ExportDialog::options() const
{
    ExportOptions options;
    options.language = chosen<ExportOptions::Language>(m_language);
    options.directive = chosen<ExportOptions::Directive>(m_directive);
    options.hex = chosen<ExportOptions::HexStyle>(m_hex);
    options.layout = chosen<ExportOptions::Layout>(m_layout);
    options.bitOrder = chosen<ExportOptions::BitOrder>(m_bitOrder);
    options.polarity = m_heldPolarity.value_or(chosen<ExportOptions::Polarity>(m_polarity));
    options.choice = chosen<ExportOptions::Choice>(m_choice);
    options.chosen = m_chosen->text();
    options.comments = m_comments->isChecked();
    options.isStatic = m_static->isChecked();
    options.progmem = m_progmem->isChecked();
    options.widths = m_widths->isChecked();
    options.emptyWidth = m_emptyWidth->value();
    options.eighthRow = m_eighthRow;
    // An empty or flagged name leaves ExportOptions' default name in place. optionsChanged still
    // shows the problem and disables saving.
    if (m_name->hasAcceptableInput())
        options.name = m_name->text();
    return options;
}

void ExportDialog::setOptions(const ExportOptions &options)
{
    // If the set itself uses an eighth row, eighthRow is on whatever the loaded options say.
    // Otherwise it follows them.
    m_eighthRow = options.eighthRow || m_setUsesEighthRow;
    m_language->setCurrentIndex(int(options.language));
    m_directive->setCurrentIndex(int(options.directive));
    m_hex->setCurrentIndex(int(options.hex));
    m_name->setText(options.name);
    m_layout->setCurrentIndex(int(options.layout));
    m_bitOrder->setCurrentIndex(int(options.bitOrder));
    // The hold is cleared before the box is set, so the given polarity becomes the visible one. If
    // the layout is HD44780, showPolarity, called from the next optionsChanged, holds that value
    // again.
    m_heldPolarity.reset();
    m_polarity->setCurrentIndex(int(options.polarity));
    m_choice->setCurrentIndex(int(options.choice));
    m_chosen->setText(options.chosen);
    m_comments->setChecked(options.comments);
    m_static->setChecked(options.isStatic);
    m_progmem->setChecked(options.progmem);
    m_widths->setChecked(options.widths);
    m_emptyWidth->setValue(options.emptyWidth);
}

void ExportDialog::startFrom(const ByteLayout &layout, bool cArray, ExportOptions::KeptWidths widths)
{
    // following() adjusts the current options to the given byte layout, array form and widths.
    // optionsChanged is then called directly, because a change to m_eighthRow alone, or no change
    // at all, emits no widget signal.
    setOptions(options().following(layout, cArray, widths));
    optionsChanged();
}

QString ExportDialog::previewText() const
{
    // The preview may have no text yet, which gives an empty string; otherwise its bytes are read
    // as Latin-1.
    return m_preview->text() ? QString::fromLatin1(m_preview->text()->text()) : QString();
}

void ExportDialog::optionsChanged()
{
    const ExportOptions chosenOptions = options();
    const bool c = chosenOptions.language == ExportOptions::Language::C;
    const bool table = chosenOptions.language != ExportOptions::Language::Bdf;
    const ExportOptions::Applies applies = chosenOptions.applies();
    // Every field that the chosen options do not use is disabled rather than hidden, so its value
    // stays for when it applies again.
    m_directive->setEnabled(applies.directive);
    m_hex->setEnabled(applies.hex);
    m_name->setEnabled(applies.name);
    m_layout->setEnabled(applies.layout);
    m_bitOrder->setEnabled(applies.bitOrder);
    m_polarity->setEnabled(applies.polarity);
    m_comments->setEnabled(applies.comments);
    m_static->setEnabled(applies.isStatic);
    m_progmem->setEnabled(applies.progmem);
    m_widths->setEnabled(applies.widths);
    // A proportional set keeps its own widths, the empty ones' too.
    m_emptyWidth->setEnabled(applies.emptyWidth && m_fixedWidth);
    // Every change passes through showPolarity. It forces or restores the polarity box as the
    // layout enters or leaves HD44780, without firing this slot again.
    showPolarity(chosenOptions.layout == ExportOptions::Layout::Hd44780);
    m_diagram->setVisible(table);
    m_diagram->setOptions(chosenOptions);
    m_layoutText->setText(table ? u"Je Zeichen "_s + QString::fromLatin1(SetExport::layoutDescription(chosenOptions)
                                                                          + SetExport::widthsNote(chosenOptions))
                                      + u'.'
                                : u"Eine BDF-2.1-Schrift mit Zellen von 5 × 8 Punkten, die achte Zeile unter der "
                                  "Grundlinie."_s);
    // A name C would reject is refused, not quietly replaced by the default.
    const bool assembler = chosenOptions.language == ExportOptions::Language::Assembler;
    // Empty names are never a problem, since the default name is used then. C names go to
    // cNameProblem and assembler names to assemblerNameProblem. BDF output has no name to check.
    const std::optional<QString> nameProblem = m_name->text().isEmpty() ? std::nullopt
        : c                                                            ? SetExport::cNameProblem(m_name->text())
        : assembler ? SetExport::assemblerNameProblem(m_name->text())
                    : std::nullopt;
    m_nameProblem->setText(nameProblem.value_or(QString()));
    m_nameProblem->setVisible(nameProblem.has_value());
    const bool all = chosenOptions.choice == ExportOptions::Choice::All;
    // Choosing "Alle" only disables the field and keeps its text, so switching back brings back
    // the range or characters typed before.
    m_chosen->setEnabled(!all);
    m_chosen->setPlaceholderText(kChoiceExamples.value(int(chosenOptions.choice)));
    const std::optional<QString> choiceProblem = CharacterChoice::problem(m_set, chosenOptions);
    m_choiceProblem->setText(choiceProblem.value_or(QString()));
    m_choiceProblem->setVisible(choiceProblem.has_value());
    // A count above zero shows eighthRowLossMessage for it; zero hides the label.
    const qsizetype lost = SetExport::eighthRowsLost(m_set, chosenOptions);
    m_eighthRowLoss->setText(lost > 0 ? SetExport::eighthRowLossMessage(lost) : QString());
    m_eighthRowLoss->setVisible(lost > 0);
    // Saving needs a usable name and a usable choice. Copying needs only the choice; with a
    // flagged name the clipboard gets the default name, since options() leaves the flagged one
    // out.
    m_save->setEnabled(!nameProblem && !choiceProblem);
    m_copy->setEnabled(!choiceProblem);
    // What was copied is no longer what the dialog shows.
    m_status->clear();
    // Only the lines on screen are made, whatever the size of the set.
    m_preview->setText(SetExport::ExportText(m_set, chosenOptions));
}

void ExportDialog::copyToClipboard()
{
    // The whole output is built again with exportSet from the current options, not taken from the
    // preview, which makes only the lines on screen.
    QGuiApplication::clipboard()->setText(QString::fromLatin1(SetExport::exportSet(m_set, options())));
    m_status->setText(u"In die Zwischenablage kopiert."_s);
}

// With HD44780 chosen, the user's polarity is held and the box shows ActiveHigh. Leaving it puts
// the held value back: ActiveLow → shows ActiveHigh → back to ActiveLow.
void ExportDialog::showPolarity(bool lcd)
{
    // Returning when the state already matches keeps later calls under HD44780 from holding the
    // forced ActiveHigh over the user's choice.
    if (lcd == m_heldPolarity.has_value())
        return;
    // No optionsChanged() for what only shows.
    const QSignalBlocker blocker(m_polarity);
    if (lcd) {
        m_heldPolarity = chosen<ExportOptions::Polarity>(m_polarity);
        m_polarity->setCurrentIndex(int(ExportOptions::Polarity::ActiveHigh));
    } else {
        m_polarity->setCurrentIndex(int(*m_heldPolarity));
        m_heldPolarity.reset();
    }
}

QString ExportDialog::proposedPath() const
{
    const ExportOptions::Language language = options().language;
    // The suffix follows the language only: C gets ".h", BDF gets ".bdf", and every other choice
    // gets ".inc".
    const QString extension = language == ExportOptions::Language::C ? u".h"_s
        : language == ExportOptions::Language::Bdf                ? u".bdf"_s
                                                                  : u".inc"_s;
    const QFileInfo source(m_sourcePath.isEmpty() ? kUntitled : m_sourcePath);
    // completeBaseName drops only the last suffix. A set at /x/font.v2.txt with C chosen is
    // proposed /x/font.v2.h.
    const QString base = source.path() + u'/' + source.completeBaseName();
    const QString proposed = base + extension;
    // A set kept in "font.inc" would be proposed its own file.
    return FileAccess::sameFile(proposed, m_sourcePath) ? base + u"-export"_s + extension : proposed;
}

void ExportDialog::saveAs()
{
    const ExportOptions::Language language = options().language;
    // The filters follow the language chosen at the moment Speichern is pressed, as the proposed
    // path does.
    const QString path = FileChooser::saveFileName(
        this, u"Exportieren"_s, proposedPath(),
        language == ExportOptions::Language::C       ? u"C-Quellen (*.h *.c);;Alle Dateien (*)"_s
            : language == ExportOptions::Language::Bdf ? u"BDF-Schriften (*.bdf);;Alle Dateien (*)"_s
                                                       : u"Assembler-Quellen (*.inc *.asm *.s);;Alle Dateien (*)"_s);
    // A cancelled chooser or a failed export leaves the dialog open with its options. Only a
    // written file closes it as accepted.
    if (!path.isEmpty() && exportTo(path))
        accept();
}

bool ExportDialog::exportTo(const QString &path)
{
    // Checked before the replace question, so the set's own file is refused even if the user would
    // agree to replace it.
    if (FileAccess::sameFile(path, m_sourcePath)) {
        m_questions->tellFailure(this, u"Exportieren"_s,
                                 u"„%1“ ist die Datei des Zeichensatzes selbst. Der Export würde sie mit allen "
                                 "Marken, Kommentaren und übrigem Code ersetzen; bitte eine andere Datei wählen."_s
                                     .arg(FileAccess::displayName(path)));
        return false;
    }
    // Asked only when a regular file exists at path. Refusing returns false and the dialog stays
    // open.
    if (QFileInfo(path).isFile() && !m_questions->askToReplace(this, path))
        return false;
    ExportOptions chosenOptions = options();
    // The header flag is decided only here, from the chosen path. The preview and the clipboard
    // use options() with the default flag.
    chosenOptions.header = ExportOptions::isHeaderPath(path);
    QString error;
    // The error text from writeFile is shown to the user as it is.
    if (!FileAccess::writeFile(path, SetExport::exportSet(m_set, chosenOptions), &error)) {
        m_questions->tellFailure(this, u"Exportieren"_s, error);
        return false;
    }
    return true;
}

ExportOptions ExportDialog::storedOptions()
{
    QSettings settings;
    settings.beginGroup(kSettingsGroup);
    ExportOptions options;
    options.language = storedChoice(settings, u"language"_s, options.language, int(kLanguages.size()));
    options.directive = storedChoice(settings, u"directive"_s, options.directive, int(kDirectives.size()));
    options.hex = storedChoice(settings, u"hex"_s, options.hex, int(kHexStyles.size()));
    options.layout = storedChoice(settings, u"layout"_s, options.layout, int(kLayouts.size()));
    options.bitOrder = storedChoice(settings, u"bitOrder"_s, options.bitOrder, int(kBitOrders.size()));
    options.polarity = storedChoice(settings, u"polarity"_s, options.polarity, int(kPolarities.size()));
    options.choice = storedChoice(settings, u"choice"_s, options.choice, int(kChoices.size()));
    options.chosen = settings.value(u"chosen"_s, options.chosen).toString();
    options.comments = settings.value(u"comments"_s, options.comments).toBool();
    options.isStatic = settings.value(u"static"_s, options.isStatic).toBool();
    options.progmem = settings.value(u"progmem"_s, options.progmem).toBool();
    options.widths = settings.value(u"widths"_s, options.widths).toBool();
    // A remembered width of 9 with Glyph::kColumns at 5 comes back as 5; a negative one comes back
    // as 0.
    options.emptyWidth = std::clamp(settings.value(u"emptyWidth"_s, options.emptyWidth).toInt(), 0, int(Glyph::kColumns));
    options.name = settings.value(u"name"_s, options.name).toString();
    return options;
}

void ExportDialog::storeOptions(const ExportOptions &options)
{
    // Called from the destructor with options(), so the held polarity, not a forced one, is
    // stored. eighthRow and the header flag are not remembered.
    QSettings settings;
    settings.beginGroup(kSettingsGroup);
    // Enum choices are stored as their indices, which storedChoice reads back against the list
    // sizes.
    settings.setValue(u"language"_s, int(options.language));
    settings.setValue(u"directive"_s, int(options.directive));
    settings.setValue(u"hex"_s, int(options.hex));
    settings.setValue(u"layout"_s, int(options.layout));
    settings.setValue(u"bitOrder"_s, int(options.bitOrder));
    settings.setValue(u"polarity"_s, int(options.polarity));
    settings.setValue(u"choice"_s, int(options.choice));
    settings.setValue(u"chosen"_s, options.chosen);
    settings.setValue(u"comments"_s, options.comments);
    settings.setValue(u"static"_s, options.isStatic);
    settings.setValue(u"progmem"_s, options.progmem);
    settings.setValue(u"widths"_s, options.widths);
    settings.setValue(u"emptyWidth"_s, options.emptyWidth);
    settings.setValue(u"name"_s, options.name);
}
