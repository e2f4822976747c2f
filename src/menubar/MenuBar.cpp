// SPDX-License-Identifier: MIT
#include "menubar/MenuBar.h"

#include "toolkit/TMenu.h"

#include <memory>

TMenuBar::TMenuBar(QWidget *parent)
    : TToolBar(parent)
{
    // Flat buttons that show their items' captions: the bar reads as a menu line.
    setFlat(true);
    setShowCaptions(true);
}

void TMenuBar::setMenu(TMainMenu *menu)
{
    if (menu == m_menu)
        return;
    if (m_menu) {
        for (int i = buttonCount() - 1; i >= 0; --i)
            delete button(i);
    }
    m_menu = menu;
    if (!menu)
        return;

    const int items = int(menu->items().size());
    for (int i = buttonCount(); i < items; ++i) {
        auto made = std::make_unique<TToolButton>(this);
        made->setAutoSize(true);
        made->setGrouped(true);
        insertButton(made.get());
        made.release();   // the bar owns it now
    }
    // Every button, older ones too, so that the bar reads as the menu does.
    for (int i = 0; i < items; ++i)
        button(i)->setMenuItem(menu->items().at(i));
}

const TImageList *TMenuBar::dropDownImages(TMenuItem *) const { return m_menu ? m_menu->images() : nullptr; }
