// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

#include <cstdint>

// A colour as a window design names it: either a fixed RGB value or one of
// the theme's colours, which is looked up in the palette when it is painted.
class TColor
{
public:
    enum class Theme : std::uint8_t { None, BtnFace, WindowText };

    constexpr explicit TColor(std::uint32_t rgb) : m_rgb(rgb) {}
    static constexpr TColor fromTheme(Theme theme)
    {
        TColor c(0);
        c.m_theme = theme;
        return c;
    }

    QColor resolve(const QPalette &palette) const
    {
        switch (m_theme) {
        case Theme::BtnFace:
            return palette.color(QPalette::Button);
        case Theme::WindowText:
            return palette.color(QPalette::WindowText);
        case Theme::None:
            break;
        }
        return QColor::fromRgb(qRgb(int(m_rgb >> 16) & 0xff, int(m_rgb >> 8) & 0xff, int(m_rgb) & 0xff));
    }

    constexpr bool operator==(const TColor &) const = default;

private:
    std::uint32_t m_rgb;
    Theme m_theme = Theme::None;
};

inline constexpr TColor clBlack{0x000000};
inline constexpr TColor clSilver{0xC0C0C0};
inline constexpr TColor clNavy{0x000080};
inline constexpr TColor clBlue{0x0000FF};
inline constexpr TColor clPurple{0x800080};
inline constexpr TColor clRed{0xFF0000};
inline constexpr TColor clMaroon{0x800000};
inline constexpr TColor clBtnFace = TColor::fromTheme(TColor::Theme::BtnFace);
inline constexpr TColor clWindowText = TColor::fromTheme(TColor::Theme::WindowText);

// Fills the widget's background with the theme's button face, as windows and
// their pages are.
inline void fillWithButtonFace(QWidget *widget)
{
    QPalette face = widget->palette();
    face.setColor(QPalette::Window, clBtnFace.resolve(face));
    widget->setPalette(face);
    widget->setAutoFillBackground(true);
}
