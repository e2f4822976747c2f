// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/TMenu.h"
#include "toolkit/TToolButton.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QMenu;
class TMenuMode;

// A bar of tool buttons laid out left to right (wrapping into further rows
// when too narrow). A button bound to a menu item opens the item's sub-items
// as a drop-down under itself; while one is open, moving onto another grouped
// button, or Left and Right, switch to that button's drop-down. With Alt, an
// access letter, or Alt alone and then Enter or Down, the keyboard reaches it
// too (the menu mode), while the bar is visible, enabled and shows captions.
class TToolBar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TToolBar)

public:
    explicit TToolBar(QWidget *parent);
    ~TToolBar() override;

    int buttonCount() const { return int(m_buttons.size()); }
    TToolButton *button(int index) const { return m_buttons.at(std::size_t(index)); }

    bool isFlat() const { return m_flat; }
    void setFlat(bool flat) { m_flat = flat; }
    bool showCaptions() const { return m_showCaptions; }
    void setShowCaptions(bool show) { m_showCaptions = show; }
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    QSize buttonSize() const { return m_buttonSize; }
    void setButtonSize(QSize size);

    // The picture list of the menu a drop-down shows, for its entries' pictures.
    virtual const TImageList *dropDownImages(TMenuItem *) const { return nullptr; }

    bool inMenuMode() const;
    QMenu *openDropDown() const { return m_dropDown; }

    // Placing a button on the bar and taking it off: the bar lays out its
    // buttons again. The bar's own placing throws only when memory runs out;
    // a bar that overrides it may refuse a button by throwing, and the
    // button is then not on the bar (TMenuBar::setMenu destroys it).
    virtual void insertButton(TToolButton *button);
    void removeButton(TToolButton *button);

    void relayout();

    // Presses a bound button: runs its item's own command, then its drop-down.
    void trackButton(int index);
    // Whether a drop-down of the bar's is open or about to open.
    bool isTracking() const { return m_tracking; }

    // The next visible, enabled, grouped button from a button on, step 1 to
    // the right, -1 to the left, round the end; from itself where there is none.
    int nextButton(int from, int step) const;
    // The visible, enabled button of that access letter, or -1.
    int buttonWithLetter(QChar letter) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    enum class DropDownEnd { Closed, Chosen, Escaped, Switched };
    struct DropDownOutcome
    {
        DropDownEnd end;
        int switchTo;                  // with Switched: the button whose drop-down comes next
        QPointer<TMenuItem> chosen;    // with Chosen: the entry, unless it went meanwhile
    };

    DropDownOutcome runDropDown(int index);
    int buttonAt(const QPoint &globalPosition) const;
    void switchDropDown(int index);

    std::vector<TToolButton *> m_buttons;
    bool m_flat = false;
    bool m_showCaptions = false;
    int m_borderWidth = 0;
    QSize m_buttonSize{23, 22};
    bool m_tracking = false;
    QMenu *m_dropDown = nullptr;
    int m_dropDownOwner = -1;
    int m_switchTo = -1;
    bool m_escaped = false;
    // Declared last, so that it goes first: it watches the application's
    // events, and must not see any while the bar is taken apart.
    std::unique_ptr<TMenuMode> m_menuMode;
};
