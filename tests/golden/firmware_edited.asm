; Firmware der Laufschrift: die Zeichentabelle
; Autor: Jürgen Müller, Kommentar in Latin-1

	ORG 4000H
CHARS:	DEFB	0FFH,0FDH,0FDH,0FDH,0FDH,0FFH,0FDH	; 33 !
	defb 0eah, 0eah, 0eah, 0e0h, 0e0h, 0e0h, 0e0h ;34 "
QUOTE   DB $F5,$F5,$E0,$F5,$E0,$F5,$F5
	DEFB 0xfb,0xe1,0xfa,0xf1,0xeb,0xf0,0xfb
	DB 251 , 255 , 251 , 251 , 251 , 251 , 251 ; dezimal
	DEFB %11110111,0b11101111,%11101111,0B11101111,%11110111,0b11111011,%11111111
TABLE:	DEFB 1,2,3,4,5,6,7,8	; acht Werte: keine Zeichenzeile
	DEFB LOW(MSG),HIGH(MSG),0,0,0,0,0
	DEFB 'A','B',0,0,0,0,0
	DEFB 300,0,0,0,0,0,0
	DEFB ';',0,0,0,0,0,0
	DEFW 1234H
	LD A,(HL)	; DEFB 1,2,3,4,5,6,7 nur im Kommentar
MSG:	DEFM 'Hallo'
	DEFB 0EFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;ENDE