; A small monitor over SCI0 of the MC9S12C32. It signs on with "MON" and a prompt, echoes every
; character it receives, and after "D" and four upper-case hex digits answers with the eight
; bytes from that address: "AAAA: BB BB BB BB BB BB BB BB", then the prompt again.
SCIBDH  equ     $00C8
SCIBDL  equ     $00C9
SCICR2  equ     $00CB
SCISR1  equ     $00CC
SCIDRL  equ     $00CF
        org     $3800
addr    rmb     2
count   rmb     1
        org     $C000
main    lds     #$4000
        movb    #0,SCIBDH
        movb    #26,SCIBDL      ; 9600 baud at a 4 MHz bus
        movb    #$0C,SCICR2     ; TE, RE
        ldx     #signon
        jsr     puts
loop    jsr     getc
        jsr     putc            ; the echo
        cmpa    #'D'
        bne     loop
        movw    #0,addr
        movb    #4,count
digit   jsr     getc
        jsr     putc
        jsr     hexval
        bcs     loop            ; not a hex digit: the command is dropped
        psha
        ldd     addr
        lsld
        lsld
        lsld
        lsld
        std     addr
        pula
        oraa    addr+1
        staa    addr+1
        dec     count
        bne     digit
        ldaa    #13
        jsr     putc
        ldaa    addr
        jsr     puthex
        ldaa    addr+1
        jsr     puthex
        ldaa    #':'
        jsr     putc
        ldx     addr
        ldab    #8
byte    ldaa    #' '
        jsr     putc
        ldaa    1,x+
        jsr     puthex
        dbne    b,byte
        ldx     #prompt
        jsr     puts
        bra     loop
; The character received, in A.
getc    brclr   SCISR1,#$20,getc
        ldaa    SCIDRL
        rts
; Sends A when the transmitter takes it; A is kept.
putc    brclr   SCISR1,#$80,putc
        staa    SCIDRL
        rts
; Sends the text at X up to its zero byte.
puts    ldaa    1,x+
        beq     putsend
        jsr     putc
        bra     puts
putsend rts
; A as two hex digits.
puthex  psha
        lsra
        lsra
        lsra
        lsra
        jsr     nibble
        pula
        anda    #$0F
nibble  adda    #'0'
        cmpa    #'9'
        bls     send
        adda    #7
send    jmp     putc
; A's hex digit as its value, carry clear; carry set for any other character.
hexval  suba    #'0'
        blo     bad
        cmpa    #9
        bls     good
        suba    #7
        cmpa    #10
        blo     bad
        cmpa    #15
        bhi     bad
good    clc
        rts
bad     sec
        rts
signon  fcc     "MON"
prompt  fcb     13
        fcc     ">"
        fcb     0
        org     $FFFE
        fdb     main
