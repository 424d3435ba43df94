; Every operand form: the read family in its eight modes, the stores in seven, the
; read-modify-write family in direct, indexed and stack-pointer forms and on X, the index pair,
; MOV's four forms, and JMP and JSR in their five modes. Each result goes to the results with
; its CCR.
	.area CODE (ABS)
	.org 0x8000
rp	= 0x80		; where the next result goes
res	= 0x82		; a result and its CCR
dbuf	= 0x90		; operands in page 0
xbuf	= 0x0110	; the same operands above page 0

; A and CCR after OP in each of the eight forms; A starts as a, C as the carry
	.macro	rd op, a, m
	lda #a
	sec
	op #m
	jsr keep
	lda #a
	clc
	op *dbuf+1
	jsr keep
	lda #a
	sec
	op xbuf+2
	jsr keep
	ldhx #0x0010
	lda #a
	clc
	op 0x0103,x	; $0113
	jsr keep
	ldhx #0x0100
	lda #a
	sec
	op 0x14,x	; $0114
	jsr keep
	ldhx #xbuf+5
	lda #a
	clc
	op ,x
	jsr keep
	lda #a
	sec
	op 0x17,s	; SP $FF: $0116
	jsr keep
	ldhx #0x0010
	txs		; SP $000F
	lda #a
	clc
	op 0x0108,s	; $0117
	rsp
	jsr keep
	.endm

; a read-modify-write operation on a byte in each memory form and on X
	.macro	rmw op, opx
	mov #0x80,*dbuf+8
	sec
	op *dbuf+8
	tpa
	jsr keepa
	lda *dbuf+8
	jsr keepa
	ldhx #0x0100
	lda #0x01
	sta xbuf+9
	clc
	op 0x19,x	; $0119
	tpa
	jsr keepa
	lda xbuf+9
	jsr keepa
	ldhx #xbuf+10
	lda #0x7f
	sta ,x
	sec
	op ,x
	tpa
	jsr keepa
	lda ,x
	jsr keepa
	lda #0xfe
	sta xbuf+11
	clc
	op 0x1c,s	; SP $FF: $011B
	tpa
	jsr keepa
	lda xbuf+11
	jsr keepa
	ldx #0x41
	sec
	opx
	jsr keepx
	.endm

start:	sei
	ldhx #0x0200
	sthx *rp
	; the operands, 0, $37, $6E, ... in both places
	ldhx #dbuf
	clra
1$:	sta ,x
	sta xbuf-dbuf,x
	add #0x37
	aix #1
	cphx #dbuf+16
	bne 1$

	rd add, 0x5c, 0xa4
	rd adc, 0xff, 0x00
	rd sub, 0x10, 0x20
	rd sbc, 0x80, 0x01
	rd cmp, 0x6e, 0x6e
	rd and, 0xf0, 0x3c
	rd ora, 0x00, 0x00
	rd eor, 0xa5, 0xff
	rd bit, 0x0f, 0xf0
	rd lda, 0x11, 0x80

	; LDX and CPX: X is both the base and the register, so each form stands alone
	ldhx #0x1234
	ldx #0x80
	jsr keepx
	ldx *dbuf+3
	jsr keepx
	ldx xbuf+4
	jsr keepx
	ldhx #0x0010
	ldx 0x0105,x
	jsr keepx
	ldhx #0x0100
	ldx 0x16,x
	jsr keepx
	ldhx #xbuf+7
	ldx ,x
	jsr keepx
	ldx 0x19,s
	jsr keepx
	ldhx #0x0010
	txs
	ldx 0x0109,s
	rsp
	jsr keepx
	ldx #0x6e
	cpx #0x6e
	jsr keepx
	cpx *dbuf+2
	jsr keepx
	cpx xbuf+3
	jsr keepx
	ldhx #0x0010
	cpx 0x0100,x
	jsr keepx
	ldhx #0x0100
	cpx 0x11,x
	jsr keepx
	ldhx #xbuf+2
	cpx ,x
	jsr keepx
	cpx 0x17,s
	jsr keepx
	ldhx #0x0010
	txs
	cpx 0x0105,s
	rsp
	jsr keepx

	; the stores, each to its own place
	lda #0x9c
	ldhx #0x0300
	sta *0xa0
	sta 0x0301
	sta 0x0102,x
	sta 0x03,x
	sta ,x
	sta 0x25,s	; $0124
	ldhx #0x0010
	txs
	sta 0x0116,s	; $0125
	rsp
	tpa
	sta 0x0307
	ldhx #0x0000
	stx *0xa1
	ldhx #0x0308
	stx 0x0309
	stx 0x02,x
	ldhx #0x020b
	stx 0x0100,x
	ldhx #0x0300
	stx 0x0d,x
	ldhx #0x030e
	stx ,x
	ldx #0x5f
	stx 0x2d,s	; $012C
	ldhx #0x0010
	txs
	ldx #0xe1
	stx 0x0120,s	; $012F
	rsp
	tpa
	sta 0x030f

	rmw neg, negx
	rmw com, comx
	rmw lsr, lsrx
	rmw ror, rorx
	rmw asr, asrx
	rmw lsl, lslx
	rmw rol, rolx
	rmw dec, decx
	rmw inc, incx
	rmw tst, tstx
	rmw clr, clrx

	; the index pair
	ldhx #0x8000
	jsr keephx
	ldhx #0x0000
	jsr keephx
	ldhx *dbuf+4
	jsr keephx
	sthx *0xa2
	jsr keephx
	ldhx #0x1234
	cphx #0x1234
	jsr keephx
	cphx #0x1235
	jsr keephx
	cphx #0x8000
	jsr keephx
	cphx *dbuf+4
	jsr keephx
	aix #-1
	jsr keephx
	aix #127
	jsr keephx
	aix #-128
	jsr keephx
	ais #-2
	tsx
	jsr keephx
	ais #2
	tsx
	jsr keephx

	; MOV in its four forms, with the flags of each
	mov #0x00,*0xa4
	tpa
	sta *0xa5
	mov *dbuf+9,*0xa6
	tpa
	sta *0xa7
	ldhx #xbuf+6
	mov ,x+,*0xa8
	tpa
	sta *0xa9
	mov *dbuf+3,x+
	tpa
	sta *0xaa
	sthx *0xab

	; JMP and JSR in their five modes; a JMP to page 0 and a JSR to page 0 run code put in RAM
	mov #0xcc,*0xb8	; jmp j1
	mov #>j1,*0xb9
	mov #<j1,*0xba
	mov #0x81,*0xbb	; rts
	clr *0xb0
	clr *0xb1
	jmp *0xb8
j1:	inc *0xb0
	jmp j2
j2:	inc *0xb0
	ldhx #j3-0x1000
	jmp 0x1000,x
j3:	inc *0xb0
	ldhx #j4-0x20
	jmp 0x20,x
j4:	inc *0xb0
	ldhx #j5
	jmp ,x
j5:	inc *0xb0
	jsr *0xbb
	jsr mark
	ldhx #mark-0x1000
	jsr 0x1000,x
	ldhx #mark-0x20
	jsr 0x20,x
	ldhx #mark
	jsr ,x
	bsr mark
	tsx
	sthx *0xb2
done:	bra done

mark:	inc *0xb1
	rts

; A to the next result
keepa:	pshh
	pshx
	ldhx *rp
	sta ,x
	aix #1
	sthx *rp
	pulx
	pulh
	rts
; CCR, then A
keep:	psha
	tpa
	jsr keepa
	pula
	jsr keepa
	rts
; CCR, then X
keepx:	psha
	tpa
	jsr keepa
	txa
	jsr keepa
	pula
	rts
; CCR, then H and X
keephx:	psha
	tpa
	jsr keepa
	pshh
	pula
	jsr keepa
	txa
	jsr keepa
	pula
	rts

	.org 0xfffe
	.dw start
