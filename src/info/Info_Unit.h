// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/TForm.h"

#include <QLocale>

#include <cstdint>
#include <functional>

class QWidget;
class TBitBtn;
class TLabel;
class TPageControl;
class TSpeedButton;
class TSystemFacts;

// The information dialog: the program's version, the operating system, the
// memory figures and the author's contact data. Every showing reads the
// facts afresh and opens on the page "Allgemeines". Its controls, with their
// fonts and the banner picture, are made when it is first shown: most runs of
// the program never show it, and the main window need not wait for them.
class TfrmInfo : public TForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmInfo)

public:
    // facts must outlive the dialog; none means the system's own.
    explicit TfrmInfo(const TSystemFacts *facts = nullptr, QWidget *parent = nullptr);

    void setVisible(bool visible) override;

    void FormActivate();
    void BitBtnSysClick();
    void sbtnHomepageClick();
    void sbtnEMailClick();
    void sbtnFeroltClick();

private:
    void createControls();
    void createGeneralPage(QWidget *page);
    void createAuthorPage(QWidget *page);
    void openLink(const QString &target);

    const TSystemFacts *m_facts;
    TBitBtn *BitBtnOK = nullptr;
    TBitBtn *BitBtnSys = nullptr;
    TPageControl *PageControl2 = nullptr;
    QWidget *Allgemeines = nullptr;
    QWidget *Autor = nullptr;
    TLabel *lblVersion = nullptr;
    TLabel *lblOS = nullptr;
    TLabel *lblMemory = nullptr;
    TLabel *lblMemoryAvail = nullptr;
    TLabel *lblPageMemory = nullptr;
    TLabel *lblPageMemoryAvail = nullptr;
    TSpeedButton *sbtnFerolt = nullptr;
    TSpeedButton *sbtnEMail = nullptr;
    TSpeedButton *sbtnHomepage = nullptr;
};

// The version text of a file in the program's folder ("1.0.7.7"), the
// program file's own for an empty name; "n.a." when there is no such file or
// it may not be read, empty when it carries no readable version block.
QString GetFileVersionText(const QString &FileName);

// Reports a failed launch (a result of 32 or less) in a warning box and
// returns once the user has closed it; a success shows nothing.
void ShowShellError(int Code);

// The box ShowShellError shows, by text and caption; tests put a stand-in here.
using MessageBoxFunction = std::function<void(const QString &text, const QString &caption)>;
void setMessageBox(MessageBoxFunction messageBox);

// The German message for a launch failure; empty for codes without one.
QString shellErrorText(int Code);

// A byte count as the dialog shows it: kilobytes, rounded, grouped by the
// locale, " KB" behind.
QString memoryFigure(std::uint64_t bytes, const QLocale &locale = QLocale());
