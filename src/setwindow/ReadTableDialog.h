// SPDX-License-Identifier: MIT
#pragma once

#include "charset/ByteLayout.h"
#include "charset/ByteLayoutWords.h"
#include "sourcefile/tables/LayoutGuess.h"
#include "sourcefile/reading/SourceReading.h"
#include "sourcefile/tables/FoundTables.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QListView;
class QListWidget;
class QPushButton;
class QSpinBox;
class TablePreview;

// "Zeichensatz lesen": which table of a file is the font and how its bytes
// make characters. It lists the file's tables (name, size), shows the
// layout's fields and a live preview of the characters they give, and
// starts with the program's guess and how sure it is, so that Enter takes
// it. Where the guess is unsure, the next best readings are offered beside
// it, best first. The verdict always judges what the fields show, and a
// button goes back to the program's guess. Choosing another table guesses
// its layout anew.
class ReadTableDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReadTableDialog)

public:
    using Choice = SourceReading::TableChoice;

    // tables must outlive the dialog; guess is the program's guess for
    // them, which must hold a table with a character; fileName names the
    // file in the title.
    ReadTableDialog(const FoundTables &tables, const LayoutGuess::Guess &guess, const QString &fileName,
                    QWidget *parent = nullptr);

    // What the fields say now.
    Choice choice() const;
    // Shows a choice made before for the file instead of the guess.
    void setChoice(const Choice &choice);
    const LayoutGuess::Guess &guess() const { return m_guess; }

private:
    void tableChosen();
    void fieldsChanged();
    void fillBitChoices();
    // Shows guess, weighed among the readings among allows, with the
    // readings next to it where it is unsure.
    void showGuess(const LayoutGuess::Guess &guess, const LayoutConstraints &among);
    void alternativeChosen(int row);
    void showAlternative(const Choice &shown);

    const FoundTables &m_tables;
    const LayoutGuess::Guess m_programGuess;
    LayoutGuess::Guess m_guess;
    // What the verdict weighs the shown reading against: the whole file,
    // or the table the user chose.
    LayoutConstraints m_among;
    QList<LayoutGuess::Guess> m_alternatives;
    bool m_filling = false;
    QListView *m_tableList = nullptr;
    QLabel *m_alternativesLabel = nullptr;
    QListWidget *m_alternativeList = nullptr;
    QPushButton *m_toGuess = nullptr;
    QComboBox *m_orientation = nullptr;
    QComboBox *m_bit = nullptr;
    QComboBox *m_rowBytes = nullptr;
    QCheckBox *m_spacer = nullptr;
    QComboBox *m_polarity = nullptr;
    QSpinBox *m_skip = nullptr;
    QSpinBox *m_firstCode = nullptr;
    QLabel *m_certainty = nullptr;
    QLabel *m_summary = nullptr;
    TablePreview *m_preview = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
