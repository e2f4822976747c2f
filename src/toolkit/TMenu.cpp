// SPDX-License-Identifier: MIT
#include "toolkit/TMenu.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

// The arrow keys in key-code order (left, up, right, down), with their German names.
constexpr std::array<Qt::Key, 4> kArrowKeys{Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
// The names follow kArrowKeys, so both are indexed by the key code minus kKeyLeft.
const std::array<QString, 4> kArrowNames{QStringLiteral("Links"), QStringLiteral("Hoch"), QStringLiteral("Rechts"),
                                         QStringLiteral("Herunter")};

} // namespace

// The low byte is the key. Letter and digit codes equal Qt's key values, so they pass unchanged:
// 16457 is 0x4049, and 0x49 is Qt::Key_I, plus 0x4000 gives Ctrl+I.
QKeySequence keySequenceOf(int shortCut)
{
    int combination = shortCut & 0xff;
    // F-key codes 0x70 to 0x87 map in order onto Qt::Key_F1 to Qt::Key_F24; for example, 0x71
    // gives Qt::Key_F2.
    if (combination >= kKeyF1 && combination <= kKeyF24)
        combination = Qt::Key_F1 + (combination - kKeyF1);
    else if (combination >= kKeyLeft && combination <= kKeyDown)
        combination = kArrowKeys[std::size_t(combination - kKeyLeft)];
    if (shortCut & kShortCutShift)
        combination |= Qt::SHIFT;
    if (shortCut & kShortCutCtrl)
        combination |= Qt::CTRL;
    if (shortCut & kShortCutAlt)
        combination |= Qt::ALT;
    return QKeySequence(combination);
}

// Only the first combination is read; any later keys of the sequence are ignored.
int shortCutOf(const QKeySequence &keys)
{
    if (keys.isEmpty())
        return 0;
    const QKeyCombination combination = keys[0];
    const int key = combination.key();
    int code = 0;
    // Any other key gives 0, and its modifiers are dropped with it.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        code = key;
    else if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        code = kKeyF1 + (key - Qt::Key_F1);
    else if (const auto arrow = std::find(kArrowKeys.begin(), kArrowKeys.end(), key); arrow != kArrowKeys.end())
        code = kKeyLeft + int(arrow - kArrowKeys.begin());
    else
        return 0;
    // Meta and keypad modifiers have no bit here and are lost.
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ShiftModifier)
        code |= kShortCutShift;
    if (modifiers & Qt::ControlModifier)
        code |= kShortCutCtrl;
    if (modifiers & Qt::AltModifier)
        code |= kShortCutAlt;
    return code;
}

namespace {

// Walks the whole tree depth first. Each shortcut belongs to the window, and entry is the
// connection's context, so a destroyed entry no longer fires. Enabled and visible are checked on
// each activation, so later changes apply.
void installFor(const TMenuItem *item, QWidget *window)
{
    for (TMenuItem *entry : item->items()) {
        if (entry->shortCut() != 0) {
            auto *shortCut = new QShortcut(keySequenceOf(entry->shortCut()), window);
            QObject::connect(shortCut, &QShortcut::activated, entry, [entry] {
                if (entry->isEnabled() && entry->isVisible())
                    entry->click();
            });
        }
        installFor(entry, window);
    }
}

} // namespace

int TImageList::add(const QImage &picture)
{
    // All pictures are kept in one format with an alpha channel, whatever format they arrive in.
    m_pictures.push_back(picture.convertToFormat(QImage::Format_ARGB32));
    // Pictures are only appended, so a returned index stays valid.
    return count() - 1;
}

QImage TImageList::picture(int index) const
{
    return index >= 0 && index < count() ? m_pictures[std::size_t(index)] : QImage();
}

TMenuItem::TMenuItem(const QString &name, const QString &caption, QObject *parent)
    : QObject(parent)
    , m_caption(caption)
{
    setObjectName(name);
}

TMenuItem *TMenuItem::add(TMenuItem *item)
{
    item->setParent(this);
    m_items.append(item);
    // A destroyed item leaves the menu.
    connect(item, &QObject::destroyed, this, [this, item] { m_items.removeOne(item); });
    return item;
}

TMainMenu::TMainMenu(const QString &name, QObject *parent)
    : TMenuItem(name, QString(), parent)
{
}

void TMainMenu::installShortCuts(QWidget *window) { installFor(this, window); }

QString shortCutToText(int shortCut)
{
    const int key = shortCut & 0xff;
    // No key means no text, even when modifier bits are set.
    if (key == 0)
        return {};
    QString text;
    // Written here, not taken from Qt, so that the German names show whether
    // or not Qt's translations are installed; in Qt's order ("Strg+Umschalt+H"),
    // so that both windows' menus write a key alike.
    if (shortCut & kShortCutCtrl)
        text += QStringLiteral("Strg+");
    if (shortCut & kShortCutAlt)
        text += QStringLiteral("Alt+");
    if (shortCut & kShortCutShift)
        text += QStringLiteral("Umschalt+");
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return text + QChar(key);
    if (key >= kKeyF1 && key <= kKeyF24)
        return text + u'F' + QString::number(key - kKeyF1 + 1);
    if (key >= kKeyLeft && key <= kKeyDown)
        return text + kArrowNames[std::size_t(key - kKeyLeft)];
    // A key with no name here shows as "#" and its decimal code: 0x2E gives "#46".
    return text + u'#' + QString::number(key);
}

QString keySequenceToText(const QKeySequence &keys) { return keys.toString(QKeySequence::NativeText); }

QString menuEntryText(const QString &caption, const QString &shortCutText)
{
    // The tab is what separates the caption from the shortcut text that menus show after it.
    return shortCutText.isEmpty() ? caption : caption + u'\t' + shortCutText;
}
