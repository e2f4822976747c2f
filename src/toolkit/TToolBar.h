// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/TMenu.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QMenu;
class TToolBar;

// A caption button on a tool bar, optionally bound to a menu item. On a flat
// bar it is framed only while highlighted (pointer over it, or the keyboard's
// menu mode on it) or pressed (its drop-down open, or its item ticked); on
// any other bar always.
class TToolButton : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TToolButton)

public:
    explicit TToolButton(TToolBar *bar);
    // A destroyed button leaves its bar, and the others close up.
    ~TToolButton() override;

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // Binding copies the item's caption, tick (as the pressed state),
    // enabled state, hint, picture index and visibility at this moment; later
    // changes of the item are not followed. The binding ends with the item.
    void setMenuItem(TMenuItem *item);
    TMenuItem *menuItem() const { return m_item; }

    bool isAutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    bool isGrouped() const { return m_grouped; }
    void setGrouped(bool grouped) { m_grouped = grouped; }
    bool isDown() const { return m_down; }
    void setDown(bool down);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    int imageIndex() const { return m_imageIndex; }

    // The access letter: the one after the first "&", or none.
    QChar accessLetter() const;

    QSize sizeHint() const override;

signals:
    void pressed();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QString m_caption;
    QPointer<TMenuItem> m_item;
    int m_imageIndex = -1;
    bool m_autoSize = false;
    bool m_grouped = false;
    bool m_down = false;
    bool m_highlighted = false;
};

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

    bool inMenuMode() const { return m_menuMode; }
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
    bool answersKeyboard() const;
    int nextButton(int from, int step) const;
    int buttonAt(const QPoint &globalPosition) const;
    int buttonWithLetter(QChar letter) const;
    void enterMenuMode(int index);
    void leaveMenuMode();
    void highlight(int index);
    bool handleWindowKey(QKeyEvent *event);
    void switchDropDown(int index);

    std::vector<TToolButton *> m_buttons;
    bool m_flat = false;
    bool m_showCaptions = false;
    int m_borderWidth = 0;
    QSize m_buttonSize{23, 22};
    bool m_menuMode = false;
    int m_hot = -1;
    bool m_altAlone = false;
    bool m_tracking = false;
    QMenu *m_dropDown = nullptr;
    int m_dropDownOwner = -1;
    int m_switchTo = -1;
    bool m_escaped = false;
};
