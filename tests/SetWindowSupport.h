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

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>

// Answers the next message box with the button of that text, and remembers
// what it said.
struct BoxAnswer
{
    QString text;
    bool shown = false;

    BoxAnswer(QObject *context, const QString &button)
    {
        whenReady(context, [] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); },
                  [this, button] {
                      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                      text = box->text();
                      shown = true;
                      for (QAbstractButton *candidate : box->buttons()) {
                          if (candidate->text().remove(u'&') == button)
                              candidate->click();
                      }
                  });
    }
};

// Answers every file dialog with path and every message box with the first
// of buttons it has, for as long as it lives; remembers what the boxes said.
// Each answer is queued: a timer is not run again while its own slot is still
// running, so a question that an answer opens would wait for ever.
class ModalAnswers : public QObject
{
public:
    ModalAnswers(const QString &path, const QStringList &buttons)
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
    CharacterSetWindow sets{&file, &form};
};
