// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/TToolBar.h"

class TMainMenu;

// A tool bar standing in for a window's menu line: one flat caption button
// per top-level item of its menu, each opening the item's sub-items as a
// drop-down. The buttons are made anew whenever another menu is assigned.
// The bar does not own the menu, which must outlive it or be unassigned.
class TMenuBar : public TToolBar
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMenuBar)

public:
    explicit TMenuBar(QWidget *parent);

    TMainMenu *menu() const { return m_menu; }
    // Rebuilds the buttons for another menu, or none. A failure while a new
    // button is made destroys that button and passes on; the buttons made
    // before it and the new menu stay, and nothing is bound.
    void setMenu(TMainMenu *menu);

    const TImageList *dropDownImages(TMenuItem *) const override;

private:
    TMainMenu *m_menu = nullptr;
};
