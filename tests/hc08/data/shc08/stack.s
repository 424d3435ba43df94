; The stack and the transfers: pushes and pulls of A, H and X, TSX and TXS, RSP on another
; page, AIS, SWI into a handler that changes the stacked A and returns with RTI, TAP and TPA,
; CLI and SEI, SEC and CLC, TAX and TXA, CLRH, NOP, and nested subroutines.
	.area CODE (ABS)
	.org 0x8000
out	= 0xa0

start:	sei
	lda #0x11
	ldhx #0x2233
	psha
	pshh
	pshx
	pula
	pulx
	pulh
	sta *out
	sthx *out+1
	tsx
	sthx *out+3
	; a stack on another page
	ldhx #0x0180
	txs
	tsx
	sthx *out+5
	lda #0xa5
	psha
	psha
	rsp
	tsx
	sthx *out+7
	ldhx #0x0100
	txs
	ais #-16
	tsx
	sthx *out+9
	ais #127
	ais #-128
	tsx
	sthx *out+11
	rsp
	; SWI: the handler turns the stacked A into its complement and returns
	lda #0x5a
	ldhx #0x1234
	sec
	swi
	tpa
	sta *out+13
	sta *out+14
	sthx *out+15
	stx *out+17
	; RTI from a hand-made frame with I clear in its CCR
	lda #<after
	psha
	lda #>after
	psha
	lda #0xf0
	psha		; X
	lda #0x0f
	psha		; A
	lda #0x60
	psha		; CCR
	ldx #0x77
	rti
after:	sta *out+18
	stx *out+39
	tpa
	sta *out+19
	sei
	; the condition codes through A
	lda #0xff
	tap
	tpa
	sta *out+20
	clc
	tpa
	sta *out+21
	sec
	tpa
	sta *out+22
	cli
	tpa
	sta *out+23
	nop
	sei
	clra
	tap
	tpa
	sta *out+24
	sei
	; transfers
	lda #0x9e
	tax
	stx *out+25
	ldx #0x00
	txa
	sta *out+26
	ldhx #0xabcd
	clrh
	tpa
	sta *out+27
	sthx *out+28
	; nested subroutines with the stack in between
	clr *out+30
	bsr sub1
	tsx
	sthx *out+31
done:	bra done

sub1:	inc *out+30
	psha
	bsr sub2
	pula
	rts
sub2:	inc *out+30
	jsr sub3
	rts
sub3:	inc *out+30
	tsx
	sthx *out+33
	rts

; the SWI handler: the stacked A complemented
swi:	tsx
	sthx *out+35
	lda 2,x		; stacked A
	coma
	sta 2,x
	tpa
	sta *out+37
	rti

	.org 0xfffc
	.dw swi
	.dw start
