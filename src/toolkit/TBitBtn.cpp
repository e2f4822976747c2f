// SPDX-License-Identifier: MIT
#include "toolkit/TBitBtn.h"

#include "pictures/OkGlyph.h"
#include "toolkit/TForm.h"

TBitBtn::TBitBtn(const Design &design, QWidget *parent)
    : QPushButton(design.caption, parent)
{
    setObjectName(design.name);
    setGeometry(design.bounds);
    if (!design.font.family.isEmpty())
        setFont(design.font.makeFont());
    setFocusPolicy(Qt::StrongFocus);
    // A focused button answers Enter itself, whatever window it is in.
    setAutoDefault(true);
    if (design.kind != Kind::OK)
        return;

    setIcon(OkGlyph::icon());
    setIconSize(OkGlyph::picture().size());
    if (auto *form = qobject_cast<TForm *>(window())) {
        form->setDefaultButton(this);
        connect(this, &QPushButton::clicked, form, [form] { form->setModalResult(TModalResult::OK); });
    }
}
