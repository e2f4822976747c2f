// SPDX-License-Identifier: MIT
// One lamp switch through the real event path: a click delivered to the
// window, routed to the lamp's front picture, handled, and the changed
// pictures and labels repainted. Beside it, the same click and repaint on a
// bare window with one 30 x 30 widget that changes colour, as the baseline.
#include "PaintCounter.h"
#include "Timing.h"
#include "editor/Main_Unit.h"

#include <QApplication>
#include <QPainter>
#include <QTest>


namespace {

constexpr int kSwitches = 2000;
constexpr double kFrameBudgetMicroseconds = 170.0;   // a hundredth of a 60 Hz frame

class Toggle : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void mouseReleaseEvent(QMouseEvent *) override
    {
        m_on = !m_on;
        update();
    }
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_on ? Qt::red : Qt::lightGray); }

private:
    bool m_on = false;
};

double medianSwitchMicroseconds(QWidget &window, QPoint target)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window was not shown");
    PaintCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    const int paintsBefore = counter.paints;
    const double switched = medianMicroseconds(kSwitches, [&](int) {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, target);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    });
    // Every switch must have been drawn, or the figure says nothing.
    if (counter.paints - paintsBefore < kSwitches)
        qFatal("only %d paints for %d switches", counter.paints - paintsBefore, kSwitches);
    return switched;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    QWidget bare;
    bare.setFixedSize(436, 478);
    auto *toggle = new Toggle(&bare);
    toggle->setGeometry(90, 106, 30, 30);
    const double baseline = medianSwitchMicroseconds(bare, toggle->geometry().center());

    TForm1 form;
    auto *lamp = form.findChild<QWidget *>(MainDesign::gridLampName(3, 2, false));
    const double switched = medianSwitchMicroseconds(form, lamp->mapTo(&form, lamp->rect().center()));

    // Before each label was marked once and the repaint made cheaper, a
    // switch cost 5.75 times the bare widget.
    printRow("lamp switch with repaint, vs bare widget", switched, baseline, "us", "<= 3.5 (was 5.75)");
    printRow("lamp switch with repaint, vs frame budget", switched, kFrameBudgetMicroseconds, "us", "ratio <= 1 (170 us)");
    return 0;
}
