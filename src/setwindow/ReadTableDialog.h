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
class QSpinBox;
class TablePreview;

// "Zeichensatz lesen": which table of a file is the font and how its bytes
// make characters. It lists the file's tables (name, size), shows the
// layout's fields and a live preview of the characters they give, and
// starts with the program's guess and how sure it is, so that Enter takes
// it. Choosing another table guesses its layout anew.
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

    const FoundTables &m_tables;
    LayoutGuess::Guess m_guess;
    bool m_filling = false;
    QListView *m_tableList = nullptr;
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
