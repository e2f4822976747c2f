; Text "HIJK" in 12 Spalten: Bit 0..6 = Zeile 1..7, Bit 7 = achte Zeile, Lampe an = 1-Bit, 1 dunkle Spalte nach jedem Zeichen
gruss:
	DEFB 07FH,008H,008H,07FH,000H ; H
	DEFB 07FH,000H ; I
	DEFB 0A0H,040H,03FH,000H ; J
	DEFB 000H ; K
GRUSS_LENGTH EQU 12
