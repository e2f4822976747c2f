// SPDX-License-Identifier: MIT
#include "toolkit/TToolBar.h"

#include "toolkit/CrispIcon.h"
#include "toolkit/Edges.h"
#include "toolkit/TMenu.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kCaptionPadding = 4;   // each side of an auto-sized button's caption

QString withoutAccessMarks(QString caption)
{
    return caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

} // namespace

// --- TToolButton ---------------------------------------------------------

TToolButton::TToolButton(TToolBar *bar)
    : QWidget(bar)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    resize(bar->buttonSize());
}

TToolButton::~TToolButton()
{
    // While the bar itself is being destroyed it is no TToolBar any more.
    if (auto *bar = qobject_cast<TToolBar *>(parentWidget()))
        bar->removeButton(this);
}

void TToolButton::setCaption(const QString &caption)
{
    m_caption = caption;
    if (m_autoSize)
        resize(sizeHint());
    if (auto *bar = qobject_cast<TToolBar *>(parentWidget()))
        bar->relayout();
    update();
}

void TToolButton::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    setCaption(m_caption);
}

void TToolButton::setMenuItem(TMenuItem *item)
{
    m_item = item;
    if (!item)
        return;
    m_imageIndex = item->imageIndex();
    m_down = item->isChecked();
    setEnabled(item->isEnabled());
    setToolTip(item->hint());
    setVisible(item->isVisible());
    setCaption(item->caption());   // lays the bar out anew, with the visibility just set
}

void TToolButton::setDown(bool down)
{
    m_down = down;
    update();
}

void TToolButton::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

QChar TToolButton::accessLetter() const
{
    for (qsizetype i = 0; i + 1 < m_caption.size(); ++i) {
        if (m_caption.at(i) != u'&')
            continue;
        if (m_caption.at(i + 1) != u'&')
            return m_caption.at(i + 1).toUpper();
        ++i;   // "&&" is a plain ampersand
    }
    return {};
}

QSize TToolButton::sizeHint() const
{
    const QSize standard = parentWidget() ? qobject_cast<TToolBar *>(parentWidget())->buttonSize() : size();
    if (!m_autoSize)
        return standard;
    return {fontMetrics().horizontalAdvance(withoutAccessMarks(m_caption)) + 2 * kCaptionPadding,
            standard.height()};
}

bool TToolButton::event(QEvent *event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
        update();
    return QWidget::event(event);
}

void TToolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const auto *bar = qobject_cast<const TToolBar *>(parentWidget());
    const bool flat = !bar || bar->isFlat();
    const bool lit = !flat || (isEnabled() && (m_highlighted || underMouse()));
    if (m_down)
        drawBevel(painter, rect(), TBevelCut::Lowered, palette());
    else if (lit)
        drawBevel(painter, rect(), TBevelCut::Raised, palette());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(m_down ? rect().translated(1, 1) : rect(), Qt::AlignCenter | Qt::TextShowMnemonic, m_caption);
}

void TToolButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && isEnabled())
        emit pressed();
}

// --- TToolBar ------------------------------------------------------------

TToolBar::TToolBar(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoMousePropagation);
    qApp->installEventFilter(this);
}

TToolBar::~TToolBar() { qApp->removeEventFilter(this); }

void TToolBar::setBorderWidth(int width)
{
    m_borderWidth = width;
    relayout();
}

void TToolBar::setButtonSize(QSize size)
{
    m_buttonSize = size;
    relayout();
}

void TToolBar::insertButton(TToolButton *button)
{
    m_buttons.push_back(button);
    button->show();
    connect(button, &TToolButton::pressed, this, [this, button] {
        const auto at = std::find(m_buttons.begin(), m_buttons.end(), button);
        if (at != m_buttons.end())
            trackButton(int(at - m_buttons.begin()));
    });
    relayout();
}

void TToolBar::removeButton(TToolButton *button)
{
    const auto at = std::find(m_buttons.begin(), m_buttons.end(), button);
    if (at == m_buttons.end())
        return;
    m_buttons.erase(at);
    m_hot = -1;
    relayout();
}

void TToolBar::relayout()
{
    int x = m_borderWidth, y = m_borderWidth;
    for (TToolButton *button : m_buttons) {
        if (button->isHidden())
            continue;
        const QSize size = button->sizeHint();
        if (x > m_borderWidth && x + size.width() > width() - m_borderWidth) {
            x = m_borderWidth;
            y += m_buttonSize.height();
        }
        button->setGeometry(QRect(QPoint(x, y), size));
        x += size.width();
    }
}

bool TToolBar::answersKeyboard() const
{
    return isVisible() && isEnabled() && m_showCaptions && window()->isActiveWindow();
}

int TToolBar::nextButton(int from, int step) const
{
    const int count = buttonCount();
    for (int i = 1; i <= count; ++i) {
        const int index = ((from + step * i) % count + count) % count;
        const TToolButton *candidate = m_buttons[std::size_t(index)];
        if (candidate->isVisible() && candidate->isEnabled() && candidate->isGrouped())
            return index;
    }
    return from;
}

int TToolBar::buttonAt(const QPoint &globalPosition) const
{
    for (int i = 0; i < buttonCount(); ++i) {
        const TToolButton *candidate = m_buttons[std::size_t(i)];
        if (candidate->isVisible() && candidate->rect().contains(candidate->mapFromGlobal(globalPosition)))
            return i;
    }
    return -1;
}

int TToolBar::buttonWithLetter(QChar letter) const
{
    for (int i = 0; i < buttonCount(); ++i) {
        const TToolButton *candidate = m_buttons[std::size_t(i)];
        if (candidate->isVisible() && candidate->isEnabled() && candidate->accessLetter() == letter.toUpper())
            return i;
    }
    return -1;
}

void TToolBar::highlight(int index)
{
    m_hot = index;
    for (int i = 0; i < buttonCount(); ++i)
        m_buttons[std::size_t(i)]->setHighlighted(i == index);
}

void TToolBar::enterMenuMode(int index)
{
    m_menuMode = true;
    highlight(index);
    // Menu mode holds the keyboard and the pointer: a click anywhere ends it.
    grabKeyboard();
    grabMouse();
}

void TToolBar::leaveMenuMode()
{
    if (m_menuMode) {
        releaseKeyboard();
        releaseMouse();
    }
    m_menuMode = false;
    highlight(-1);
}

void TToolBar::trackButton(int index)
{
    if (m_tracking || index < 0 || index >= buttonCount())
        return;
    TMenuItem *item = button(index)->menuItem();
    if (!item || !button(index)->isEnabled())
        return;
    item->click();
    if (item->items().isEmpty())
        return;

    m_tracking = true;
    if (m_menuMode) {
        releaseKeyboard();
        releaseMouse();
        m_menuMode = false;
    }
    int current = index;
    DropDownOutcome outcome{DropDownEnd::Switched, index, nullptr};
    while (outcome.end == DropDownEnd::Switched) {
        current = outcome.switchTo;
        outcome = runDropDown(current);
    }
    m_tracking = false;
    if (outcome.end == DropDownEnd::Escaped)
        enterMenuMode(current);
    else
        highlight(-1);
    // The command runs once its drop-down has closed.
    if (outcome.chosen)
        outcome.chosen->click();
}

TToolBar::DropDownOutcome TToolBar::runDropDown(int index)
{
    const QPointer<TToolButton> owner = button(index);
    TMenuItem *item = owner->menuItem();
    const TImageList *images = dropDownImages(item);

    QMenu menu(this);
    // A click outside closes the drop-down and is used up with it.
    menu.setAttribute(Qt::WA_NoMouseReplay);
    QHash<QAction *, QPointer<TMenuItem>> entries;
    for (TMenuItem *entry : item->items()) {
        if (entry->isSeparator()) {
            menu.addSeparator();
            continue;
        }
        QAction *action = menu.addAction(menuEntryText(entry->caption(), shortCutToText(entry->shortCut())));
        if (images && entry->imageIndex() >= 0)
            action->setIcon(crispIcon(images->picture(entry->imageIndex())));
        action->setEnabled(entry->isEnabled());
        action->setVisible(entry->isVisible());
        action->setCheckable(entry->isChecked());
        action->setChecked(entry->isChecked());
        action->setToolTip(entry->hint());
        entries.insert(action, entry);
    }
    QAction *picked = nullptr;
    connect(&menu, &QMenu::triggered, &menu, [&picked](QAction *action) { picked = action; });
    QEventLoop loop;
    // Queued: a chosen entry's trigger comes in the same call as the hiding.
    connect(&menu, &QMenu::aboutToHide, &loop, &QEventLoop::quit, Qt::QueuedConnection);

    m_dropDown = &menu;
    m_dropDownOwner = index;
    m_switchTo = -1;
    m_escaped = false;
    menu.installEventFilter(this);
    highlight(index);
    owner->setDown(true);
    // Under the button: its left corner, or its right one where the menu reads right to left.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    menu.setLayoutDirection(layoutDirection());
    const QPoint corner = owner->mapToGlobal(QPoint(rightToLeft ? owner->width() : 0, owner->height()));
    menu.popup(rightToLeft ? corner - QPoint(menu.sizeHint().width(), 0) : corner);
    const QList<QAction *> actions = menu.actions();
    const auto first = std::find_if(actions.begin(), actions.end(),
                                    [](QAction *a) { return a->isVisible() && a->isEnabled(); });
    if (first != actions.end())
        menu.setActiveAction(*first);
    if (menu.isVisible())
        loop.exec();
    m_dropDown = nullptr;
    // The nested loop ran anything: the button or its item may be gone.
    if (owner)
        owner->setDown(owner->menuItem() && owner->menuItem()->isChecked());

    if (m_switchTo >= 0)
        return {DropDownEnd::Switched, m_switchTo, nullptr};
    if (picked)
        return {DropDownEnd::Chosen, -1, entries.value(picked)};
    return {m_escaped ? DropDownEnd::Escaped : DropDownEnd::Closed, -1, nullptr};
}

void TToolBar::switchDropDown(int index)
{
    m_switchTo = index;
    m_dropDown->hide();
}

bool TToolBar::eventFilter(QObject *watched, QEvent *event)
{
    if (m_dropDown && watched == m_dropDown) {
        if (event->type() == QEvent::MouseMove) {
            const int over = buttonAt(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            if (over >= 0 && over != m_dropDownOwner && button(over)->isEnabled() && button(over)->isGrouped()
                && button(over)->menuItem()) {
                switchDropDown(over);
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QAction *active = m_dropDown->activeAction();
            const bool onPlainEntry = !active || !active->menu();
            if (key->key() == Qt::Key_Right && onPlainEntry) {
                switchDropDown(nextButton(m_dropDownOwner, layoutDirection() == Qt::RightToLeft ? -1 : 1));
                return true;
            }
            if (key->key() == Qt::Key_Left) {
                switchDropDown(nextButton(m_dropDownOwner, layoutDirection() == Qt::RightToLeft ? 1 : -1));
                return true;
            }
            if (key->key() == Qt::Key_Escape)
                m_escaped = true;
        }
        return false;
    }
    // A press held across the Alt key belongs to the control under it: Alt
    // pressed and released alone then means no menu mode, or the menu mode's
    // grab would take that press's release away.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        m_altAlone = false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // In menu mode the bar holds the keyboard: its keys are the bar's even
    // while the window's activation is still on its way back from a drop-down.
    if (!widget || widget->window() != window() || m_tracking || (!m_menuMode && !answersKeyboard()))
        return false;
    return handleWindowKey(static_cast<QKeyEvent *>(event));
}

bool TToolBar::handleWindowKey(QKeyEvent *event)
{
    const bool press = event->type() == QEvent::KeyPress;
    const int key = event->key();
    const bool letter = (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);

    if (m_menuMode) {
        if (!press) {
            return true;
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            trackButton(m_hot);
        } else if (key == Qt::Key_Escape || key == Qt::Key_Alt) {
            m_altAlone = false;
            leaveMenuMode();
        } else if (key == Qt::Key_Right || key == Qt::Key_Left) {
            highlight(nextButton(m_hot, key == Qt::Key_Right ? 1 : -1));
        } else if (letter) {
            const int index = buttonWithLetter(QChar(key));
            if (index >= 0) {
                highlight(index);
                trackButton(index);
            }
        }
        return true;
    }

    if (key == Qt::Key_Alt) {
        if (press) {
            // Platforms differ in whether the Alt key's own press already
            // carries the Alt modifier: only other modifiers count.
            m_altAlone = (event->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier)) == Qt::NoModifier;
            return false;
        }
        // QWidget::mouseGrabber() knows only explicit grabs, not the implicit
        // one every held mouse button keeps: ask for the buttons themselves.
        const bool enter = m_altAlone && !QWidget::mouseGrabber()
                           && QGuiApplication::mouseButtons() == Qt::NoButton && buttonCount() > 0;
        m_altAlone = false;
        if (!enter)
            return false;
        enterMenuMode(nextButton(-1, 1));
        return true;
    }
    if (!press)
        return false;
    m_altAlone = false;

    // An access letter: with Alt, or alone where nothing takes typed
    // characters; in either case with Shift too, as letters match regardless
    // of case.
    const QWidget *focus = QApplication::focusWidget();
    const bool typing = focus && focus->testAttribute(Qt::WA_InputMethodEnabled);
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (!letter || !(modifiers == Qt::AltModifier || (modifiers == Qt::NoModifier && !typing)))
        return false;
    const int index = buttonWithLetter(QChar(key));
    if (index < 0)
        return false;
    enterMenuMode(index);
    trackButton(index);
    return true;
}

void TToolBar::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_menuMode)
        return;
    // In menu mode every press comes here: on a button it opens its drop-down.
    const int index = buttonAt(event->globalPosition().toPoint());
    leaveMenuMode();
    if (index >= 0)
        trackButton(index);
}
