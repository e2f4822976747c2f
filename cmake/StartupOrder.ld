/* SPDX-License-Identifier: MIT
   Written by scripts/startup-order.sh: the code that runs up to the main
   window's first paint, side by side, so that the start-up reads few of
   the program's pages. */
SECTIONS
{
  .text.first_paint :
  {
    *(.text.startup .text.startup.*)
    *crt1.o(.text .text.*)
    *crtbeginS.o(.text .text.*)
    *(.text._ZN10InfoDesign8okButtonEv)
    *(.text._ZN12_GLOBAL__N_110firstCtrlIEP7QWidgetP5TForm)
    *(.text._ZN12_GLOBAL__N_115AfterFirstPaintD0Ev)
    *(.text._ZN5TForm9ShowModalEv)
    *(.text._ZN6TForm112mnuInfoClickEv)
    *(.text._ZN7OkGlyph7pictureEv)
    *(.text._ZN7TBitBtnC2ERKNS_6DesignEP7QWidget)
    *(.text._ZN8TfrmInfo10setVisibleEb)
    *(.text._ZN8TfrmInfo14createControlsEv)
    *(.text._ZN9QtPrivate11QSlotObjectIM6TForm1FvvENS_4ListIJEEEvE4implEiPNS_15QSlotObjectBaseEP7QObjectPPvPb)
    *(.text._ZN9QtPrivate18QFunctorSlotObjectIZN12_GLOBAL__N_110installForEPK9TMenuItemP7QWidgetEUlvE_Li0ENS_4ListIJEEEvE4implEiPNS_15QSlotObjectBaseEP7QObjectPPvPb)
    *(.text._ZN9TMenuItem7clickedEv)
    *(.text._ZNSt17_Function_handlerIFvvEZN12_GLOBAL__N_122bareWindowFirstShowingE5QSizeEUlvE_E10_M_managerERSt9_Any_dataRKS5_St18_Manager_operation)
    *(.text._ZNSt17_Function_handlerIFvvEZN12_GLOBAL__N_122bareWindowFirstShowingE5QSizeEUlvE_E9_M_invokeERKSt9_Any_data)
  }
}
INSERT BEFORE .text;
