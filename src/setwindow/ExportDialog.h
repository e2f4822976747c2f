// SPDX-License-Identifier: MIT
#pragma once

#include "charset/CharacterSet.h"
#include "export/ExportOptions.h"

#include <QDialog>

#include <optional>

class BitDiagram;
class ExportPreview;
class FileQuestions;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Datei > Exportieren: the set as text for other tools, with the options
// their users ask for, where each lamp lands in the bytes, and a live
// preview of the output that makes only the lines it shows, so that it
// follows every change at once for a set of any size. The whole text is
// made when it is written or copied. The options are remembered for the
// next time.
class ExportDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExportDialog)

public:
    // sourcePath: the set's own file, empty for a set without one. The export
    // never goes there: it would replace the firmware source it came from.
    // questions asks before a file is replaced and says why a write failed;
    // it must outlive the dialog.
    ExportDialog(const CharacterSet &set, const QString &sourcePath, FileQuestions *questions,
                 QWidget *parent = nullptr);
    ~ExportDialog() override;

    ExportOptions options() const;
    // The options shown; an eighth row is asked for wherever the set's
    // characters use one.
    void setOptions(const ExportOptions &options);
    // Starts from the layout the set's table was read in (ExportOptions::
    // following()) rather than from the options chosen last.
    void startFrom(const ByteLayout &layout, bool cArray,
                   ExportOptions::KeptWidths widths = ExportOptions::KeptWidths::None);
    QString previewText() const;
    // Where "Speichern unter" starts: beside the set's file, named after it,
    // never the set's file itself.
    QString proposedPath() const;
    // Writes the export with the chosen options to path, or says in a German
    // message why not; asks before an existing file is replaced, and refuses
    // the set's own file. True when written.
    bool exportTo(const QString &path);

    static ExportOptions storedOptions();
    static void storeOptions(const ExportOptions &options);

private:
    void optionsChanged();
    void saveAs();
    void copyToClipboard();
    // Shows the polarity that applies: the LCD's RAM is lit = 1 whatever was
    // chosen, and the choice comes back with another layout.
    void showPolarity(bool lcd);

    CharacterSet m_set;
    QString m_sourcePath;
    FileQuestions *m_questions;
    QComboBox *m_language = nullptr;
    QComboBox *m_directive = nullptr;
    QComboBox *m_hex = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_nameProblem = nullptr;
    QComboBox *m_layout = nullptr;
    QComboBox *m_bitOrder = nullptr;
    QComboBox *m_polarity = nullptr;
    QCheckBox *m_comments = nullptr;
    QCheckBox *m_static = nullptr;
    QCheckBox *m_progmem = nullptr;
    QCheckBox *m_widths = nullptr;
    QSpinBox *m_emptyWidth = nullptr;
    QComboBox *m_choice = nullptr;
    QLineEdit *m_chosen = nullptr;
    QLabel *m_choiceProblem = nullptr;
    // The polarity chosen while the LCD's layout shows its own.
    std::optional<ExportOptions::Polarity> m_heldPolarity;
    BitDiagram *m_diagram = nullptr;
    QLabel *m_layoutText = nullptr;
    ExportPreview *m_preview = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_copy = nullptr;
    QLabel *m_status = nullptr;
    // How many characters lose their eighth row in the chosen layout.
    QLabel *m_eighthRowLoss = nullptr;
    bool m_setUsesEighthRow = false;
    bool m_eighthRow = false;
    // Whether every character is 5 wide: only then are the widths the
    // export's to choose (from the lit columns, empty ones as chosen).
    bool m_fixedWidth = false;
};
