// SPDX-License-Identifier: MIT
#include "toolkit/TForm.h"

#include "toolkit/FramedPlacement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

namespace {

Qt::WindowFlags flagsFor(TForm::Frame frame)
{
    const Qt::WindowFlags common = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    // CustomizeWindowHint limits the title bar to the hints listed here, so neither frame gets a
    // maximise button; only Single adds a minimise button.
    return frame == TForm::Frame::Dialog ? Qt::Dialog | common : Qt::Window | common | Qt::WindowMinimizeButtonHint;
}

} // namespace

TForm::TForm(const Design &design, QWidget *parent)
    : QWidget(parent, flagsFor(design.frame))
    , m_placement(design.placement)
    , m_framedPlacement(new FramedPlacement(this, [this] { placeCentred(); }))
{
    setObjectName(design.name);
    setWindowTitle(design.caption);
    setFixedSize(design.clientSize);
    setFont(design.font.makeFont());

    fillWithButtonFace(this);
}

QPoint TForm::centredPosition(QSize desktopSize, QSize outerSize)
{
    // A 1920×1080 desktop and a 402×325 outer size give (759,377); a window 2000 wide gets x 0.
    return {std::max(0, (desktopSize.width() - outerSize.width()) / 2),
            std::max(0, (desktopSize.height() - outerSize.height()) / 2)};
}

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;   // restored from minimised: not a new showing
    // DesktopCentreOnce centres only on the first showing, so a window moved by the user keeps its
    // place when shown again.
    if (!m_placed || m_placement == Placement::ScreenCentreEveryShow)
        m_framedPlacement->placeNow();
    m_placed = true;
    emit activated();
}

void TForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Only a hide the program asks for, such as setModalResult or a close, ends ShowModal's loop;
    // a hide from the window system does not.
    if (m_modalLoop && !event->spontaneous())
        m_modalLoop->quit();
}

void TForm::closeEvent(QCloseEvent *event)
{
    // A result already set is kept; a close without one makes ShowModal return Cancel.
    if (m_modalResult == TModalResult::None)
        m_modalResult = TModalResult::Cancel;
    QWidget::closeEvent(event);
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    // Buttons take Enter themselves while they have the focus.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_defaultButton
        && m_defaultButton->isEnabled() && m_defaultButton->isVisible()) {
        // A button's click emits clicked(), which for an OK TBitBtn sets the OK result.
        m_defaultButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

TModalResult TForm::ShowModal()
{
    // Whoever was active before gets the activation back afterwards.
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    QEventLoop loop;
    m_modalLoop = &loop;
    m_modalResult = TModalResult::None;
    // Qt ignores a modality change on a visible window until it is shown again, so it is set
    // before show().
    setWindowModality(Qt::ApplicationModal);
    show();
    // If the showing already ended during show(), for example a handler of activated() set a
    // result, nothing would quit the loop, so it is not entered.
    if (isVisible() && m_modalResult == TModalResult::None)
        loop.exec(QEventLoop::DialogExec);
    // The loop is a local: a later hideEvent must not reach it.
    m_modalLoop = nullptr;
    if (previouslyActive && previouslyActive->isVisible())
        previouslyActive->activateWindow();
    return m_modalResult;
}

void TForm::setModalResult(TModalResult result)
{
    m_modalResult = result;
    if (result != TModalResult::None)
        hide();
}

void TForm::placeCentred()
{
    const QScreen *desktop = screen();
    if (!desktop)
        return;
    // The screen's whole geometry is used, not its available area, so panels do not shift the
    // centre.
    const QRect area = desktop->geometry();
    const QMargins frame = FramedPlacement::frameMargins(this);
    // A client of 400×300 with frame margins (1,24,1,1) has an outer size of 402×325; on a
    // 1920×1080 screen at the origin the outer corner goes to (759,377) and the client to
    // (760,401).
    const QPoint outerPosition = area.topLeft() + centredPosition(area.size(), size().grownBy(frame));
    // The client area's place: it alone is what the window manager keeps.
    const QPoint position = outerPosition + QPoint(frame.left(), frame.top());
    // When the repeated placement finds the same position, no move is made.
    if (geometry().topLeft() != position)
        setGeometry(QRect(position, size()));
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
        // A release outside the form, after a press on its surface, is not a click.
        if (rect().contains(event->position().toPoint()))
            emit clicked();
    }
    QWidget::mouseReleaseEvent(event);
}
