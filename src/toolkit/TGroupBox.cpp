// SPDX-License-Identifier: MIT
#include "toolkit/TGroupBox.h"

// Clicks on the frame stop here and never reach the parent's mouse handling.
TGroupBox::TGroupBox(const Design &design, QWidget *parent)
    : QGroupBox(design.caption, parent)
{
    setObjectName(design.name);
    setGeometry(design.bounds);
    if (!design.font.family.isEmpty())
        setFont(design.font.makeFont());
    setAttribute(Qt::WA_NoMousePropagation);
}
