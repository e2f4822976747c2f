// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/TColor.h"
#include "toolkit/TFontSpec.h"

#include <QWidget>

class FramedPlacement;
class QAbstractButton;
class QEventLoop;

enum class TModalResult { None, OK, Cancel };

// A top-level window of fixed client size: no maximise button, no resizing,
// the theme's button-face colour, a default font for every control without
// one of its own, and centred when shown. A click on its free surface (where
// no control lies; controls keep their clicks to themselves) is reported as
// clicked(); every showing is reported as activated(), once, right after the
// window became visible. Centring counts the window's outer size, with the
// window manager's frame once that is known. Shown with ShowModal(), it keeps the other windows
// from input until a modal result is set (the close box sets Cancel); Enter
// presses its default button unless another button has the focus, and Esc
// does nothing.
class TForm : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm)

public:
    enum class Frame { Single, Dialog };
    enum class Placement { DesktopCentreOnce, ScreenCentreEveryShow };

    struct Design
    {
        QString name;
        QString caption;
        QSize clientSize;
        TFontSpec font;
        Frame frame = Frame::Single;
        Placement placement = Placement::DesktopCentreOnce;
    };

    explicit TForm(const Design &design, QWidget *parent = nullptr);

    TModalResult ShowModal();
    TModalResult modalResult() const { return m_modalResult; }
    // Any result but None ends the modal showing and hides the form.
    void setModalResult(TModalResult result);

    void setDefaultButton(QAbstractButton *button) { m_defaultButton = button; }

    // Where a window of outerSize goes on a desktop of desktopSize: centred
    // by integer division, never left of or above the desktop's origin.
    static QPoint centredPosition(QSize desktopSize, QSize outerSize);

signals:
    void clicked();
    void activated();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void placeCentred();

    Placement m_placement;
    FramedPlacement *m_framedPlacement;
    bool m_placed = false;
    bool m_leftPressed = false;
    TModalResult m_modalResult = TModalResult::None;
    QEventLoop *m_modalLoop = nullptr;
    QAbstractButton *m_defaultButton = nullptr;
};
