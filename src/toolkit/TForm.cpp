// SPDX-License-Identifier: MIT
#include "toolkit/TForm.h"

#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

TForm::TForm(const Design &design, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(design.name);
    setWindowTitle(design.caption);
    setFixedSize(design.clientSize);
    setFont(design.font.makeFont());

    QPalette face = palette();
    face.setColor(QPalette::Window, clBtnFace.resolve(face));
    setPalette(face);
    setAutoFillBackground(true);
}

QPoint TForm::centredPosition(QSize desktopSize, QSize outerSize)
{
    return {std::max(0, (desktopSize.width() - outerSize.width()) / 2),
            std::max(0, (desktopSize.height() - outerSize.height()) / 2)};
}

void TForm::showEvent(QShowEvent *event)
{
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        placeCentred();
    }
    QWidget::showEvent(event);
}

void TForm::placeCentred()
{
    const QScreen *desktop = screen();
    if (!desktop)
        return;
    const QRect area = desktop->geometry();
    move(area.topLeft() + centredPosition(area.size(), frameGeometry().size()));
}

void TForm::mousePressEvent(QMouseEvent *event)
{
    // Only presses on the free surface arrive here: every control consumes its own.
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    QWidget::mousePressEvent(event);
}

void TForm::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_leftPressed) {
        m_leftPressed = false;
        if (rect().contains(event->position().toPoint()))
            emit clicked();
    }
    QWidget::mouseReleaseEvent(event);
}
