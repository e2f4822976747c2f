// SPDX-License-Identifier: MIT
#include "setwindow/ReadTableDialog.h"

#include "setwindow/TablePreview.h"
#include "setwindow/TextRowsModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using Orientation = ByteLayout::Orientation;

// The bits of row 1 (columns) or column 1 (rows) each list offers, with
// their texts, in the order shown.
struct BitChoice
{
    // The bit that row 1 (columns) or column 1 (rows) lands in; choice() copies it into
    // layout.firstBit and setChoice() looks it up to pick the list entry.
    int bit;
    QString text;
};

// The order here is the order of m_bit's entries, so a combo index maps straight to an entry:
// index 2 means bit 7.
const QList<BitChoice> kColumnBits{{0, u"Zeile 1 im Bit 0 (Zeile 8 im Bit 7)"_s},
                                   {6, u"Zeile 1 im Bit 6 (Bit 7 ungenutzt)"_s},
                                   {7, u"Zeile 1 im Bit 7 (Zeile 8 im Bit 0)"_s}};
// Only two entries, so fillBitChoices clamps a kept column index of 2 to 1 when the orientation
// switches to rows.
const QList<BitChoice> kRowBits{{4, u"Spalte 1 im Bit 4"_s}, {0, u"Spalte 1 im Bit 0"_s}};

// The largest Unicode code point, used as the top of the first-code spin box.
constexpr int kMaxCode = 0x10FFFF;

// A new widget with the name the tests find it by.
template<typename Widget>
Widget *named(const QString &name, QWidget *parent)
{
    // The parent takes ownership through Qt's parent-child tree, so the widget is deleted with the
    // dialog.
    auto *widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}
constexpr int kListWidth = 220;
// Readings offered beside an unsure guess.
constexpr int kAlternatives = 3;
constexpr int kAlternativesStretch = 4;
// Starting size of the dialog; the layouts may still grow it to fit their minimums.
constexpr QSize kSize(980, 560);

} // namespace

// m_programGuess stays fixed for the dialog's life and is what the "Vorschlag des Programms"
// button goes back to, while m_guess follows the latest guess shown.
ReadTableDialog::ReadTableDialog(const FoundTables &tables, const LayoutGuess::Guess &guess, const QString &fileName,
                                 QWidget *parent)
    : QDialog(parent)
    , m_tables(tables)
    , m_programGuess(guess)
    , m_guess(guess)
{
    // setChoice() indexes the table list and m_tables.table() with this number, so a negative
    // table would select nothing and read no table.
    Q_ASSERT(guess.table >= 0);
    setWindowTitle(u"Zeichensatz lesen – %1"_s.arg(fileName));

    // A file of short runs of DEFB lines may hold a hundred thousand tables:
    // each row's text is made when the list shows it.
    m_tableList = named<QListView>(u"tableList"_s, this);
    // The model is a child of the view and is deleted with it; the lambda reads m_tables through
    // this, which is why tables must outlive the dialog.
    auto *rows = new TextRowsModel(m_tableList);
    rows->reset(tables.count(), [this](int row) {
        const ByteTable table = m_tables.table(row);
        return u"%1 – %2 Werte, Zeile %3"_s.arg(m_tables.name(row)).arg(table.size()).arg(table.lineNumber());
    });
    m_tableList->setModel(rows);
    // With one height for every row the view asks the model only for the rows in view, rather than
    // making the text of every table.
    m_tableList->setUniformItemSizes(true);
    m_tableList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableList->setFixedWidth(kListWidth);

    m_orientation = named<QComboBox>(u"orientation"_s, this);
    // Index 0 is Columns and 1 is Rows; choice(), setChoice() and fillBitChoices() all rely on
    // this order.
    m_orientation->addItems({u"Spalten (5 Bytes je Zeichen)"_s, u"Zeilen (7 oder 8 Bytes je Zeichen)"_s});
    m_bit = named<QComboBox>(u"bit"_s, this);
    m_rowBytes = named<QComboBox>(u"rowBytes"_s, this);
    // Index 0 maps to Glyph::kRows and 1 to Glyph::kEighthRow, both in choice() and in
    // setChoice().
    m_rowBytes->addItems({u"7 Zeilen"_s, u"8 Zeilen (mit achter Zeile)"_s});
    m_spacer = named<QCheckBox>(u"spacer"_s, this);
    m_spacer->setText(u"ein leeres sechstes Byte je Zeichen"_s);
    m_polarity = named<QComboBox>(u"polarity"_s, this);
    // Index 0 means activeHigh is true, in both directions.
    m_polarity->addItems({u"Lampe an = 1-Bit (aktiv high)"_s, u"Lampe an = 0-Bit (aktiv low)"_s});
    // Its range depends on the table and is set in setChoice(), before the value, so a skip is not
    // clamped to the range of the previous table.
    m_skip = named<QSpinBox>(u"skip"_s, this);
    m_firstCode = named<QSpinBox>(u"firstCode"_s, this);
    m_firstCode->setRange(0, kMaxCode);

    auto *form = new QFormLayout;
    form->addRow(u"&Anordnung:"_s, m_orientation);
    form->addRow(u"&Bits:"_s, m_bit);
    form->addRow(u"&Zeilenbytes:"_s, m_rowBytes);
    form->addRow(u"&Leerbyte:"_s, m_spacer);
    form->addRow(u"&Polarität:"_s, m_polarity);
    form->addRow(u"&Kopfbytes:"_s, m_skip);
    form->addRow(u"&Erster Code:"_s, m_firstCode);

    m_certainty = named<QLabel>(u"certainty"_s, this);
    m_certainty->setWordWrap(true);
    m_summary = named<QLabel>(u"summary"_s, this);
    m_summary->setWordWrap(true);

    // One preview for them all, following the reading chosen: it shows
    // every character at a size that tells a turned "b" from a "d", where a
    // small one for each reading would show a few.
    m_alternativeList = named<QListWidget>(u"alternatives"_s, this);
    m_alternativeList->setWordWrap(true);
    // The buddy lets the label's mnemonic move the focus into the list.
    m_alternativesLabel = new QLabel(u"&Vorschläge, der beste zuerst:"_s, this);
    m_alternativesLabel->setBuddy(m_alternativeList);
    m_toGuess = named<QPushButton>(u"toGuess"_s, this);
    m_toGuess->setText(u"Vorschla&g des Programms"_s);

    m_preview = named<TablePreview>(u"preview"_s, this);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"previewArea"_s);
    // As wide as the area, with as many whole cells per row as that holds;
    // more rows go below.
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_preview);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for the fewest cells the preview shows whole, beside the scroll bar.
    scroll->setMinimumWidth(m_preview->minimumSizeHint().width() + scroll->verticalScrollBar()->sizeHint().width()
                            + 2 * scroll->frameWidth());

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(u"Lesen"_s);
    // As the default button, the Ok button takes Enter wherever the focus is in the dialog.
    m_buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    m_buttons->button(QDialogButtonBox::Cancel)->setText(u"Abbrechen"_s);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *fields = new QVBoxLayout;
    fields->addLayout(form);
    fields->addWidget(m_certainty);
    fields->addWidget(m_summary);
    fields->addWidget(m_alternativesLabel);
    // The readings take most of the room below the fields, where they show.
    fields->addWidget(m_alternativeList, kAlternativesStretch);
    fields->addWidget(m_toGuess, 0, Qt::AlignLeft);
    fields->addStretch(1);
    auto *columns = new QHBoxLayout;
    columns->addWidget(m_tableList);
    columns->addLayout(fields);
    columns->addWidget(scroll, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(m_buttons);
    resize(kSize);

    // The selection model exists only once setModel() has run above, so this connection must come
    // after it.
    connect(m_tableList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ReadTableDialog::tableChosen);
    // The bit list is refilled before the recompute, because choice() reads m_bit's index against
    // the list for the new orientation.
    connect(m_orientation, &QComboBox::currentIndexChanged, this, [this] {
        fillBitChoices();
        fieldsChanged();
    });
    for (QComboBox *box : {m_bit, m_rowBytes, m_polarity})
        connect(box, &QComboBox::currentIndexChanged, this, &ReadTableDialog::fieldsChanged);
    connect(m_spacer, &QCheckBox::toggled, this, &ReadTableDialog::fieldsChanged);
    for (QSpinBox *box : {m_skip, m_firstCode})
        connect(box, &QSpinBox::valueChanged, this, &ReadTableDialog::fieldsChanged);

    connect(m_alternativeList, &QListWidget::currentRowChanged, this, &ReadTableDialog::alternativeChosen);
    // Empty constraints weigh the program's guess against the whole file again, as at the start.
    connect(m_toGuess, &QPushButton::clicked, this, [this] { showGuess(m_programGuess, {}); });

    // This fills every field through setChoice(), and its closing fieldsChanged() draws the first
    // preview and verdict.
    showGuess(m_guess, {});
    // Enter takes the guess.
    m_buttons->button(QDialogButtonBox::Ok)->setFocus();
}

ReadTableDialog::Choice ReadTableDialog::choice() const
{
    Choice choice;
    // The row of the list's current index, which setChoice() keeps on the shown table.
    choice.table = m_tableList->currentIndex().row();
    ByteLayout &layout = choice.layout;
    layout.orientation = m_orientation->currentIndex() == 0 ? Orientation::Columns : Orientation::Rows;
    const QList<BitChoice> &bits = layout.isRows() ? kRowBits : kColumnBits;
    // value() with a fallback yields the first entry when the index is -1 or past the list, for
    // example while m_bit is empty.
    layout.firstBit = bits.value(m_bit->currentIndex(), bits.constFirst()).bit;
    layout.rowBytes = m_rowBytes->currentIndex() == 0 ? Glyph::kRows : Glyph::kEighthRow;
    // The spacer counts only for columns; its box may stay checked while disabled for rows and is
    // ignored then.
    layout.spacer = !layout.isRows() && m_spacer->isChecked();
    layout.activeHigh = m_polarity->currentIndex() == 0;
    layout.skip = m_skip->value();
    layout.firstCode = m_firstCode->value();
    return choice;
}

void ReadTableDialog::setChoice(const Choice &choice)
{
    // While m_filling is set, tableChosen, alternativeChosen and fieldsChanged return at once, so
    // the signals from each setter below do not guess anew or recompute on half-set fields.
    m_filling = true;
    // This emits currentRowChanged, and tableChosen returns at once because m_filling is set.
    m_tableList->setCurrentIndex(m_tableList->model()->index(int(choice.table), 0));
    const ByteLayout &layout = choice.layout;
    m_orientation->setCurrentIndex(layout.isRows() ? 1 : 0);
    // Called directly because setCurrentIndex() emits nothing when the orientation is unchanged,
    // and the bit list must still match it before a bit is picked.
    fillBitChoices();
    const QList<BitChoice> &bits = layout.isRows() ? kRowBits : kColumnBits;
    // If no entry carries the layout's bit, m_bit keeps the index that fillBitChoices kept.
    for (qsizetype i = 0; i < bits.size(); ++i) {
        if (bits[i].bit == layout.firstBit)
            m_bit->setCurrentIndex(int(i));
    }
    m_rowBytes->setCurrentIndex(layout.rowBytes == Glyph::kEighthRow ? 1 : 0);
    m_spacer->setChecked(layout.spacer);
    m_polarity->setCurrentIndex(layout.activeHigh ? 0 : 1);
    // Skip runs from 0 to size-1, with 0 at the least: a table of 40 values allows 0..39, and an
    // empty table allows only 0.
    m_skip->setRange(0, int(qMax<qsizetype>(0, m_tables.table(choice.table).size() - 1)));
    m_skip->setValue(layout.skip);
    m_firstCode->setValue(layout.firstCode);
    m_filling = false;
    // One recompute, now that every field holds the new choice.
    fieldsChanged();
}

// Another table: its own best layout.
void ReadTableDialog::tableChosen()
{
    const int row = m_tableList->currentIndex().row();
    // The row is -1 when the selection is cleared, and m_filling means setChoice() moved the list
    // itself, so no new guess is wanted then.
    if (m_filling || row < 0)
        return;
    // Only the chosen table's name is set, so the guess and the later verdicts weigh readings of
    // that table alone.
    LayoutConstraints constraints;
    constraints.table = m_tables.name(row);
    showGuess(LayoutGuess::guess(m_tables, constraints), constraints);
}

void ReadTableDialog::showGuess(const LayoutGuess::Guess &guess, const LayoutConstraints &among)
{
    m_guess = guess;
    m_among = among;
    m_alternatives.clear();
    // A sure guess gets no alternatives, so the list stays hidden for it.
    if (guess.certainty != LayoutGuess::Certainty::Sure)
        m_alternatives = LayoutGuess::ranked(m_tables, among, kAlternatives);
    // A single reading would only repeat the guess, so fewer than two offer nothing.
    if (m_alternatives.size() < 2)
        m_alternatives.clear();
    {
        // Blocked so that clearing and filling the list do not fire currentRowChanged into
        // alternativeChosen with rows of the old list.
        const QSignalBlocker blocker(m_alternativeList);
        m_alternativeList->clear();
        for (const LayoutGuess::Guess &reading : std::as_const(m_alternatives)) {
            // Two lines for each reading: the table name and certainty word, then the layout
            // described in words; the reason goes into the tooltip.
            auto *item = new QListWidgetItem(u"%1, %2\n%3"_s.arg(m_tables.name(reading.table),
                                                                   LayoutGuess::certaintyWord(reading.certainty),
                                                                   ByteLayoutWords::describe(reading.layout)),
                                             m_alternativeList);
            item->setToolTip(reading.reason);
        }
    }
    m_alternativesLabel->setVisible(!m_alternatives.isEmpty());
    m_alternativeList->setVisible(!m_alternatives.isEmpty());
    // setChoice() ends in fieldsChanged(), whose showAlternative() marks the offered reading that
    // matches the guess.
    setChoice({guess.table, guess.layout});
}

void ReadTableDialog::alternativeChosen(int row)
{
    // The row is -1 when nothing is marked; the bound keeps at() inside m_alternatives.
    if (m_filling || row < 0 || row >= m_alternatives.size())
        return;
    const LayoutGuess::Guess &reading = m_alternatives.at(row);
    setChoice({reading.table, reading.layout});
}

// The offered reading that the fields show, if any, is the one marked.
void ReadTableDialog::showAlternative(const Choice &shown)
{
    // Blocked so that marking a row does not call alternativeChosen, which would run setChoice()
    // again.
    const QSignalBlocker blocker(m_alternativeList);
    const auto at = std::find_if(m_alternatives.cbegin(), m_alternatives.cend(), [&shown](const auto &reading) {
        return reading.table == shown.table && reading.layout == shown.layout;
    });
    // Row -1 clears the mark when the fields match none of the offered readings, for example after
    // a field was edited by hand.
    m_alternativeList->setCurrentRow(at == m_alternatives.cend() ? -1 : int(at - m_alternatives.cbegin()));
}

void ReadTableDialog::fillBitChoices()
{
    const bool rows = m_orientation->currentIndex() == 1;
    // Blocked because clear() and addItem() change the index and would call fieldsChanged on a
    // half-filled list.
    const QSignalBlocker blocker(m_bit);
    const int kept = m_bit->currentIndex();
    m_bit->clear();
    for (const BitChoice &choice : rows ? kRowBits : kColumnBits)
        m_bit->addItem(choice.text);
    // The old index is clamped into the new list: bit 7 of columns (index 2) becomes index 1 of
    // rows, which is bit 0.
    m_bit->setCurrentIndex(qMax(0, qMin(kept, m_bit->count() - 1)));
    // Row bytes apply only to rows and the spacer only to columns, the same rule choice() applies.
    m_rowBytes->setEnabled(rows);
    m_spacer->setEnabled(!rows);
}

void ReadTableDialog::fieldsChanged()
{
    if (m_filling)
        return;
    const Choice chosen = choice();
    // The table is read again because rest below needs its size.
    const ByteTable table = m_tables.table(chosen.table);
    // The preview goes first because its count of whole characters drives the button and the
    // summary below.
    m_preview->showTable(table, chosen.layout);
    showAlternative(chosen);
    // Enabled only while the fields differ from the program's guess in table or layout.
    m_toGuess->setEnabled(chosen != Choice{m_programGuess.table, m_programGuess.layout});
    // The verdict is worked out for what the fields show, against the same readings m_among
    // weighed the guess among.
    m_certainty->setText(LayoutGuess::judge(m_tables, chosen.table, chosen.layout, m_among).reason);
    const qsizetype count = m_preview->count();
    // With no whole character there is nothing to read, so Lesen is disabled.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(count > 0);
    if (count == 0) {
        m_summary->setText(u"Die Tabelle enthält in diesem Aufbau kein ganzes Zeichen."_s);
        return;
    }
    qsizetype eighthRows = 0;
    // Only layouts with an eighth row can use one, so the others skip decoding every character
    // here.
    if (chosen.layout.hasEighthRow()) {
        for (qsizetype i = 0; i < count; ++i)
            eighthRows += m_preview->character(i).usesEighthRow() ? 1 : 0;
    }
    QString summary = count == 1 ? u"1 Zeichen"_s : u"%1 Zeichen"_s.arg(count);
    if (eighthRows > 0)
        summary += u", %1 davon mit achter Zeile"_s.arg(eighthRows);
    // characterStart(count) is where a character after the last whole one would begin, so rest is
    // the tail left unread: if that start is 100 in a 103-value table, 3 values remain.
    const qsizetype rest = table.size() - chosen.layout.characterStart(count);
    if (rest > 0)
        summary += u"; %1 Werte danach bleiben, wie sie sind"_s.arg(rest);
    m_summary->setText(summary + u'.');
}
