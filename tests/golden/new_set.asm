; Zeichensatz für 5×7-LED-Punktmatrix, erstellt mit Rasterling
; Je Zeile ein Zeichen: sieben Zeilencodes von oben nach unten, dahinter sein Code
DEFB 0F1H,0EEH,0EEH,0E0H,0EEH,0EEH,0EEH;65
DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;66
DEFB 0EFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;67
