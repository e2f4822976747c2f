// SPDX-License-Identifier: MIT
#include "toolkit/TBitBtn.h"

#include "toolkit/CrispIcon.h"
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
    if (!design.glyph.isNull()) {
        setIcon(crispIcon(design.glyph));   // greyed by the style while disabled
        setIconSize(design.glyph.size());
    }
    if (design.kind != Kind::OK)
        return;

    if (auto *form = qobject_cast<TForm *>(window())) {
        form->setDefaultButton(this);
        connect(this, &QPushButton::clicked, form, [form] { form->setModalResult(TModalResult::OK); });
    }
}
