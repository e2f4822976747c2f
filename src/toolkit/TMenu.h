// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QList>
#include <QKeySequence>
#include <QObject>
#include <QString>

class QWidget;

#include <vector>

// A list of 16 x 16 pictures with transparency, shared by a menu's items.
class TImageList : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TImageList)

public:
    using QObject::QObject;

    static constexpr int kSide = 16;

    int add(const QImage &picture);   // returns the new picture's index
    int count() const { return int(m_pictures.size()); }
    QImage picture(int index) const;  // empty for an index out of range

private:
    std::vector<QImage> m_pictures;
};

// One entry of a menu: its caption ("&" marks the access letter), short cut,
// picture, state and sub-items. Choosing it emits clicked().
class TMenuItem : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMenuItem)

public:
    explicit TMenuItem(const QString &name, const QString &caption, QObject *parent = nullptr);

    QString caption() const { return m_caption; }
    // An item captioned "-" is a separator line in its menu.
    bool isSeparator() const { return m_caption == u"-"; }
    void setCaption(const QString &caption) { m_caption = caption; }

    // Encoded as the old toolkit stores it: 0x4000 Ctrl, 0x2000 Shift,
    // 0x8000 Alt, plus the key's virtual-key code (letters and digits are
    // their upper-case character codes). 0 is none.
    int shortCut() const { return m_shortCut; }
    void setShortCut(int shortCut) { m_shortCut = shortCut; }

    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index) { m_imageIndex = index; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked) { m_checked = checked; }
    QString hint() const { return m_hint; }
    void setHint(const QString &hint) { m_hint = hint; }

    // Sub-items in menu order; an added item becomes a child of this one.
    const QList<TMenuItem *> &items() const { return m_items; }
    TMenuItem *add(TMenuItem *item);

    void click() { emit clicked(); }

signals:
    void clicked();

private:
    QString m_caption;
    int m_shortCut = 0;
    int m_imageIndex = -1;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_checked = false;
    QString m_hint;
    QList<TMenuItem *> m_items;
};

// A main menu: its top-level items and the picture list they draw from.
class TMainMenu : public TMenuItem
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMainMenu)

public:
    explicit TMainMenu(const QString &name, QObject *parent = nullptr);

    TImageList *images() const { return m_images; }
    void setImages(TImageList *images) { m_images = images; }

    // Makes every item's short cut work while window is the active window.
    void installShortCuts(QWidget *window);

private:
    TImageList *m_images = nullptr;
};

// A short cut's text with the German modifier names: 16457 gives "Strg+I".
QString shortCutToText(int shortCut);
// A key sequence's text as menus of ours other than the main window's show
// it: Qt's own native text, German with Qt's translations installed
// (installQtTranslations): "Strg+Umschalt+H", "Einfg", "Strg+Entf".
QString keySequenceToText(const QKeySequence &keys);
// A menu entry's text with its short cut's text after a tab, where menus
// show it; the caption alone when there is no short cut.
QString menuEntryText(const QString &caption, const QString &shortCutText);
// The key sequence Qt knows it by.
QKeySequence keySequenceOf(int shortCut);
// The other way round, for the first key of keys: 0 where the menu model has
// no code for the key.
int shortCutOf(const QKeySequence &keys);

inline constexpr int kShortCutShift = 0x2000;
// Key codes of the arrow keys and the first function key.
inline constexpr int kKeyLeft = 0x25;
inline constexpr int kKeyUp = 0x26;
inline constexpr int kKeyRight = 0x27;
inline constexpr int kKeyDown = 0x28;
inline constexpr int kKeyF1 = 0x70;
inline constexpr int kKeyF24 = 0x87;
inline constexpr int kShortCutCtrl = 0x4000;
inline constexpr int kShortCutAlt = 0x8000;
