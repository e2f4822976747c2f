; 5x7-Zeichensatz, 5 Zeichen ab Code 32: je Zeichen 7 Zeilen von oben, Bit 4..0 = Spalte 1..5, Bit 7..5 ungenutzt (1), Lampe an = 0-Bit; die Breite jedes Zeichens in font5x7_widths
font5x7:
	DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH
	DEFB 0EFH,0EFH,0EFH,0EFH,0EFH,0FFH,0EFH
	DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH
	DEFB 0F5H,0E0H,0F5H,0E0H,0F5H,0FFH,0FEH
	DEFB 0F7H,0E3H,0EFH,0F7H,0FBH,0E3H,0F7H
font5x7_widths:
	DEFB 002H
	DEFB 001H
	DEFB 000H
	DEFB 005H
	DEFB 003H
