// SPDX-License-Identifier: MIT
#include "toolkit/TImage.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace {

// What assistive tools learn of a picture: a switch with its name and state,
// or a graphic; covered pictures are invisible to them.
class TImageAccessible : public QAccessibleWidget
{
public:
    // The role is fixed once, when the interface is made: a picture counts as a switch only if
    // setAccessibleSwitch ran before that.
    explicit TImageAccessible(TImage *image)
        : QAccessibleWidget(image, image->isAccessibleSwitch() ? QAccessible::CheckBox : QAccessible::Graphic)
    {
    }

    QAccessible::State state() const override
    {
        auto *image = static_cast<TImage *>(widget());
        QAccessible::State state = QAccessibleWidget::state();
        if (image->isAccessibleSwitch()) {
            state.checkable = true;
            state.checked = image->switchIsOn();
        }
        if (image->isCovered())
            state.invisible = true;
        return state;
    }
};

// Only an object whose class is exactly TImage gets this interface; a null answer leaves other
// classes to Qt's other factories.
QAccessibleInterface *accessibleImage(const QString &className, QObject *object)
{
    auto *image = qobject_cast<TImage *>(object);
    return image && className == QLatin1String(TImage::staticMetaObject.className()) ? new TImageAccessible(image)
                                                                                    : nullptr;
}

} // namespace

// The bounds take the picture's own size, so the picture is drawn unscaled.
TImage::TImage(const QString &name, const QImage &picture, QPoint position, QWidget *parent, Input input)
    : TImage(name, picture, QRect(position, picture.size()), parent, input)
{
}

TImage::TImage(const QString &name, const QImage &picture, const QRect &bounds, QWidget *parent, Input input)
    : QWidget(parent)
    , m_picture(picture)
{
    // The function-local static installs the factory once per process, on the first picture made.
    static const bool accessible = [] {
        QAccessible::installFactory(accessibleImage);
        return true;
    }();
    Q_UNUSED(accessible);
    setObjectName(name);
    setGeometry(bounds);
    // Opaque: every pixel is painted, so no background fill is needed.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // With no input, presses and releases pass through to whatever lies beneath.
    if (input == Input::None)
        setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(rect(), m_picture);
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    // Every press is accepted, whatever the button, so none reaches the parent.
    event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A release makes a click only after a left press on this same picture.
    if (event->button() != Qt::LeftButton || !m_leftPressed)
        return;
    m_leftPressed = false;
    // The press flag is cleared even when the pointer was dragged off, so a release outside gives
    // no click and the next click needs a fresh press.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void TImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt would take this for a fresh press; the release that follows it then
    // must not make a second click.
    event->accept();
}

void TImage::setAccessibleSwitch(const QString &name, bool on)
{
    m_switch = true;
    m_switchOn = on;
    setAccessibleName(name);
}

bool TImage::isCovered() const
{
    const QWidget *parent = parentWidget();
    if (!parent)
        return false;
    const QObjectList &siblings = parent->children();
    // Qt's raise() moves a widget to the end of its parent's children, so only siblings after this
    // one lie in front of it. Only full containment counts: a sibling at (0,0,40,40) covers a
    // picture at (10,10,16,16), but not one at (30,10,16,16).
    for (qsizetype i = siblings.indexOf(this) + 1; i < siblings.size(); ++i) {
        const auto *sibling = qobject_cast<const QWidget *>(siblings.at(i));
        // isHidden is true only for an explicitly hidden sibling.
        if (sibling && !sibling->isHidden() && sibling->geometry().contains(geometry()))
            return true;
    }
    return false;
}
