// SPDX-License-Identifier: MIT
#include "toolkit/TToolBar.h"

#include "toolkit/CrispIcon.h"
#include "toolkit/TMenu.h"
#include "toolkit/TMenuMode.h"

#include <QAction>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

TToolBar::TToolBar(QWidget *parent)
    : QWidget(parent)
    , m_menuMode(std::make_unique<TMenuMode>(this))
{
    // Presses on the bar's empty space, between buttons, stop here and never reach the bar's
    // parent.
    setAttribute(Qt::WA_NoMousePropagation);
}

TToolBar::~TToolBar() = default;

bool TToolBar::inMenuMode() const { return m_menuMode->isActive(); }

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
    // The button's index is looked up at press time, not captured at insertion, because removing
    // an earlier button shifts every later index down by one; a button no longer in the list does
    // nothing.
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
    // Erasing shifts the indices of the buttons after it, so an index the menu mode still holds
    // could name a different button.
    m_menuMode->forgetHighlighted();
    relayout();
}

// Buttons run left to right and wrap when the next one would cross the right border; every row is
// buttonSize().height() tall. With border 2, width 60 and 23-wide buttons, they go at x 2 and 25,
// and the third (48 + 23 > 58) wraps to x 2, y 24.
void TToolBar::relayout()
{
    int x = m_borderWidth, y = m_borderWidth;
    for (TToolButton *button : m_buttons) {
        if (button->isHidden())
            continue;
        const QSize size = button->sizeHint();
        // The x > m_borderWidth test keeps a button wider than the bar on a row of its own instead
        // of leaving an empty row before it.
        if (x > m_borderWidth && x + size.width() > width() - m_borderWidth) {
            x = m_borderWidth;
            y += m_buttonSize.height();
        }
        button->setGeometry(QRect(QPoint(x, y), size));
        x += size.width();
    }
}

int TToolBar::nextButton(int from, int step) const
{
    const int count = buttonCount();
    for (int i = 1; i <= count; ++i) {
        // The double modulo wraps negative steps: with 4 buttons, from 0, step -1 gives (-1 % 4 +
        // 4) % 4 = 3. Because i reaches count, the starting button itself is checked last; with no
        // buttons the loop is skipped, so there is no modulo by zero.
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

void TToolBar::trackButton(int index)
{
    // m_tracking stops a press that arrives inside the drop-down's nested event loop from opening
    // a second drop-down.
    if (m_tracking || index < 0 || index >= buttonCount())
        return;
    TMenuItem *item = button(index)->menuItem();
    if (!item || !button(index)->isEnabled())
        return;
    // The item's own command runs first; an item without sub-items opens no drop-down at all.
    item->click();
    if (item->items().isEmpty())
        return;

    m_tracking = true;
    m_menuMode->suspend();
    int current = index;
    // The outcome starts as a switch to the pressed button, so the first pass of the loop opens
    // its drop-down. Each later switch reopens the loop on the new button until one ends another
    // way.
    DropDownOutcome outcome{DropDownEnd::Switched, index, nullptr};
    while (outcome.end == DropDownEnd::Switched) {
        current = outcome.switchTo;
        outcome = runDropDown(current);
    }
    m_tracking = false;
    // Only Escape hands the keyboard to menu mode on the last button; any other ending clears the
    // highlight.
    if (outcome.end == DropDownEnd::Escaped)
        m_menuMode->enter(current);
    else
        m_menuMode->highlight(-1);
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
    // The entries are held through QPointer, so an item destroyed while the menu is open maps to
    // null rather than to a dangling pointer.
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
        // Only ticked entries become checkable, so unticked entries show no check mark.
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

    // These fields are set before the popup so that eventFilter can see which drop-down is open
    // and whose it is.
    m_dropDown = &menu;
    m_dropDownOwner = index;
    m_switchTo = -1;
    m_escaped = false;
    menu.installEventFilter(this);
    m_menuMode->highlight(index);
    owner->setDown(true);
    // Under the button: its left corner, or its right one where the menu reads right to left.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    menu.setLayoutDirection(layoutDirection());
    const QPoint corner = owner->mapToGlobal(QPoint(rightToLeft ? owner->width() : 0, owner->height()));
    // Right to left, the menu's right edge lines up with the button's right corner: a corner at x
    // 300 and a menu 120 wide put it at x 180.
    menu.popup(rightToLeft ? corner - QPoint(menu.sizeHint().width(), 0) : corner);
    const QList<QAction *> actions = menu.actions();
    // The first visible, enabled entry becomes active, so the arrow keys and Enter start on it.
    const auto first = std::find_if(actions.begin(), actions.end(),
                                    [](QAction *a) { return a->isVisible() && a->isEnabled(); });
    if (first != actions.end())
        menu.setActiveAction(*first);
    // If the popup did not show, aboutToHide never comes and the loop would never quit, so it is
    // not entered.
    if (menu.isVisible())
        loop.exec();
    m_dropDown = nullptr;
    // The nested loop ran anything: the button or its item may be gone.
    if (owner)
        owner->setDown(owner->menuItem() && owner->menuItem()->isChecked());

    // A switch wins over a pick, and a pick wins over an Escape, as these fields were last set
    // while the menu was open.
    if (m_switchTo >= 0)
        return {DropDownEnd::Switched, m_switchTo, nullptr};
    if (picked)
        return {DropDownEnd::Chosen, -1, entries.value(picked)};
    return {m_escaped ? DropDownEnd::Escaped : DropDownEnd::Closed, -1, nullptr};
}

void TToolBar::switchDropDown(int index)
{
    m_switchTo = index;
    // Hiding emits aboutToHide, whose queued quit ends runDropDown's loop; runDropDown then reads
    // m_switchTo.
    m_dropDown->hide();
}

bool TToolBar::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_dropDown || watched != m_dropDown)
        return false;
    if (event->type() == QEvent::MouseMove) {
        // Moving the pointer onto another enabled, grouped, bound button switches to that button's
        // drop-down, and the move is consumed.
        const int over = buttonAt(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        if (over >= 0 && over != m_dropDownOwner && button(over)->isEnabled() && button(over)->isGrouped()
            && button(over)->menuItem()) {
            switchDropDown(over);
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QAction *active = m_dropDown->activeAction();
        // Right on an entry that has a submenu is left to the menu, which opens that submenu. Left
        // always switches buttons.
        const bool onPlainEntry = !active || !active->menu();
        if (key->key() == Qt::Key_Right && onPlainEntry) {
            // In a right-to-left layout, Right moves to the previous button. With no other
            // eligible button, nextButton returns the owner itself and its drop-down reopens.
            switchDropDown(nextButton(m_dropDownOwner, layoutDirection() == Qt::RightToLeft ? -1 : 1));
            return true;
        }
        if (key->key() == Qt::Key_Left) {
            switchDropDown(nextButton(m_dropDownOwner, layoutDirection() == Qt::RightToLeft ? 1 : -1));
            return true;
        }
        // Escape is not consumed: the menu closes itself, and the flag only records that Escape
        // was the cause.
        if (key->key() == Qt::Key_Escape)
            m_escaped = true;
    }
    return false;
}

void TToolBar::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_menuMode->isActive())
        return;
    // In menu mode every press comes here: on a button it opens its drop-down.
    const int index = buttonAt(event->globalPosition().toPoint());
    // Menu mode is left before tracking, so a press beside every button just ends it.
    m_menuMode->leave();
    if (index >= 0)
        trackButton(index);
}
