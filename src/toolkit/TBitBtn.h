// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/TFontSpec.h"

#include <QImage>
#include <QPushButton>

// A push button that takes the keyboard focus, with an optional glyph left of
// its caption ("&" marks the access letter). The OK kind is its form's
// default button and closes the form with the OK result.
class TBitBtn : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TBitBtn)

public:
    enum class Kind { Custom, OK };

    struct Design
    {
        QString name;
        QString caption;
        QRect bounds;
        TFontSpec font = {};   // no family: the parent's font
        Kind kind = Kind::Custom;
        QImage glyph = {};   // none: a caption alone
    };

    TBitBtn(const Design &design, QWidget *parent);
};
