// SPDX-License-Identifier: MIT
#pragma once
// The character set window beside the main window, driven as a user does,
// and the answers to the questions it asks.

#include "TestSupport.h"
#include "document/CharacterDocument.h"
#include "document/SetFile.h"
#include "editor/Main_Design.h"
#include "editor/Main_Unit.h"
#include "setwindow/CharacterSetWindow.h"
#include "setwindow/FileQuestions.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>

// Answers the questions of the set window and its export as a test scripts
// them, by the button a user would click, and keeps what each asked about:
// the set's name, the file's path, the question's or the message's text.
// The real questions' German texts and buttons are FileQuestions' own.
class ScriptedQuestions final : public FileQuestions
{
public:
    enum class Kind { Save, Overwrite, Replace, Confirm, Failure, Table, Codes };
    struct Question
    {
        Kind kind;
        QString subject;
    };

    // One button per question, in turn; once they are used up, the first of
    // always that the question has; else the question is cancelled. A
    // message takes none of them: it has only OK.
    QStringList answers;
    QStringList always;
    QList<Question> asked;

    // What the questions of kind asked about, in turn.
    QStringList subjects(Kind kind) const
    {
        QStringList found;
        for (const Question &question : asked) {
            if (question.kind == kind)
                found.append(question.subject);
        }
        return found;
    }

    UnsavedChanges askToSave(QWidget *, const QString &name) override
    {
        const QString button = answer(Kind::Save, name, {QStringLiteral("Speichern"), QStringLiteral("Verwerfen"), QStringLiteral("Abbrechen")});
        return button == QStringLiteral("Speichern")   ? UnsavedChanges::Save
               : button == QStringLiteral("Verwerfen") ? UnsavedChanges::Discard
                                           : UnsavedChanges::Cancel;
    }
    bool askToOverwrite(QWidget *, const QString &name) override
    {
        return answer(Kind::Overwrite, name, {QStringLiteral("Überschreiben"), QStringLiteral("Abbrechen")}) == QStringLiteral("Überschreiben");
    }
    bool askToReplace(QWidget *, const QString &path) override
    {
        return answer(Kind::Replace, path, {QStringLiteral("Ersetzen"), QStringLiteral("Abbrechen")}) == QStringLiteral("Ersetzen");
    }
    bool confirm(QWidget *, const QString &question, const QString &confirm) override
    {
        return answer(Kind::Confirm, question, {confirm, QStringLiteral("Abbrechen")}) == confirm;
    }
    void tellFailure(QWidget *, const QString &, const QString &message) override
    {
        asked.append({Kind::Failure, message});
    }
    // Lesen: the choice made before, or the guess.
    std::optional<SourceReading::TableChoice> chooseTable(QWidget *, const QString &fileName, const FoundTables &,
                                                          const LayoutGuess::Guess &guess,
                                                          const std::optional<SourceReading::TableChoice> &before) override
    {
        if (answer(Kind::Table, fileName, {QStringLiteral("Lesen"), QStringLiteral("Abbrechen")}) != QStringLiteral("Lesen"))
            return std::nullopt;
        return before ? *before : SourceReading::TableChoice{guess.table, guess.layout};
    }
    // Öffnen: the codes proposed.
    std::optional<SourceReading::CodeRange> chooseCodes(QWidget *, const QString &fileName,
                                                        const SourceReading::CodeRange &proposed) override
    {
        if (answer(Kind::Codes, fileName, {QStringLiteral("Öffnen"), QStringLiteral("Abbrechen")}) != QStringLiteral("Öffnen"))
            return std::nullopt;
        return proposed;
    }

private:
    QString answer(Kind kind, const QString &subject, const QStringList &buttons)
    {
        asked.append({kind, subject});
        if (!answers.isEmpty()) {
            const QString button = answers.takeFirst();
            if (buttons.contains(button))
                return button;
            qWarning("the scripted answer %s is no button of the question about %s", qPrintable(button),
                     qPrintable(subject));
            return {};
        }
        for (const QString &button : always) {
            if (buttons.contains(button))
                return button;
        }
        return {};
    }
};

// Answers every file dialog with path, for as long as it lives; a message
// box that is no question of the window's (those go through
// ScriptedQuestions) gets the first of buttons it has, and its text is kept.
// Each answer is queued: a timer is not run again while its own slot is still
// running, so a question that an answer opens would wait for ever.
class ModalAnswers : public QObject
{
public:
    explicit ModalAnswers(const QString &path, const QStringList &buttons = {})
    {
        connect(&m_poll, &QTimer::timeout, this, [this, path, buttons] {
            QWidget *modal = QApplication::activeModalWidget();
            // Answered already, waiting for its queued answer.
            if (!modal || modal->property(kAnswered).toBool())
                return;
            modal->setProperty(kAnswered, true);
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                dialog->selectFile(path);
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                texts.append(box->text());
                QAbstractButton *answer = nullptr;
                for (const QString &wanted : buttons) {
                    for (QAbstractButton *candidate : box->buttons()) {
                        if (!answer && candidate->text().remove(u'&') == wanted)
                            answer = candidate;
                    }
                }
                if (answer)
                    QMetaObject::invokeMethod(answer, "click", Qt::QueuedConnection);
                else
                    QMetaObject::invokeMethod(box, "reject", Qt::QueuedConnection);
            }
        });
        m_poll.start(1);
    }

    QStringList texts;

private:
    static constexpr const char *kAnswered = "answeredByTheTest";
    QTimer m_poll;
};

struct Windows
{
    Windows()
    {
        QObject::connect(&form, &TForm1::closing, &sets, &CharacterSetWindow::mainWindowClosing);
        form.show();
        sets.show();
    }

    CharacterDocument &document() { return characters; }
    // A menu entry of the set window by its caption (without the short cut).
    QAction *entry(const QString &caption) const
    {
        for (QAction *action : sets.findChildren<QAction *>()) {
            if (action->text().section(u'\t', 0, 0) == caption)
                return action;
        }
        return nullptr;
    }
    void choose(const QString &caption)
    {
        QAction *action = entry(caption);
        QVERIFY2(action, qPrintable(QStringLiteral("no menu entry ") + caption));
        action->trigger();
    }
    void clickLamp(int row, int column)
    {
        const QWidget *lamp = form.findChild<QWidget *>(MainDesign::gridLampName(row, column, false));
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, lamp->mapTo(&form, lamp->rect().center()));
    }

    CharacterDocument characters;
    SetFile file{&characters};
    TForm1 form{&characters};
    ScriptedQuestions questions;
    CharacterSetWindow sets{&file, &questions, &form};
};
