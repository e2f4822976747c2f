; 5x7-Zeichensatz, 4 Zeichen ab Code 92: je Zeichen 7 Zeilen von oben, Bit 4..0 = Spalte 1..5, Bit 7..5 ungenutzt (1), Lampe an = 0-Bit
font5x7:
	DEFB 0FFH,0EFH,0F7H,0FBH,0FDH,0FEH,0FFH
	DEFB 0F1H,0FDH,0FDH,0FDH,0FDH,0FDH,0F1H
	DEFB 0FBH,0F5H,0EEH,0FFH,0FFH,0FFH,0FFH
	DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0E0H
