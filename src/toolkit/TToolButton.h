// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>

class TMenuItem;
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
