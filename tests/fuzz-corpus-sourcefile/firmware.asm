; Firmware der Laufschrift: die Zeichentabelle
; Autor: Jürgen Müller, Kommentar in Latin-1

	ORG 4000H
CHARS:	DEFB	0FFH,0FBH,0FBH,0FBH,0FBH,0FFH,0FBH	; 33 !
	defb 0f5h, 0f5h, 0f5h, 0ffh, 0ffh, 0ffh, 0ffh ;34 "
QUOTE   DB $F5,$F5,$E0,$F5,$E0,$F5,$F5
	DEFB 0xfb,0xf0,0xeb,0xf1,0xfa,0xe1,0xfb
	DB 251 , 251 , 251 , 251 , 251 , 255 , 251 ; dezimal
	DEFB %11111011,0b11110111,%11101111,0B11101111,%11101111,0b11110111,%11111011
TABLE:	DEFB 1,2,3,4,5,6,7,8	; acht Werte: keine Zeichenzeile
	DEFB LOW(MSG),HIGH(MSG),0,0,0,0,0
	DEFB 'A','B',0,0,0,0,0
	DEFB 300,0,0,0,0,0,0
	DEFB ';',0,0,0,0,0,0
	DEFW 1234H
	LD A,(HL)	; DEFB 1,2,3,4,5,6,7 nur im Kommentar
MSG:	DEFM 'Hallo'
	DEFB 0FFH,0FFH,0FFH,0FFH,0FFH,0FFH,0FFH;ENDE