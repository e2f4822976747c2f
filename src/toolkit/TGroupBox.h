// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/TFontSpec.h"

#include <QGroupBox>

// An etched frame, with or without a title, around controls placed on it.
class TGroupBox : public QGroupBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TGroupBox)

public:
    struct Design
    {
        QString name;
        QString caption;
        QRect bounds;
        TFontSpec font = {};
    };

    TGroupBox(const Design &design, QWidget *parent);
};
