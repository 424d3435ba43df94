; A small monitor over the SCI of the MC68HC711E9. It signs on with "MON" and a prompt, echoes
; every character it receives, and after "D" and four upper-case hex digits answers with the
; eight bytes from that address: "AAAA: BB BB BB BB BB BB BB BB", then the prompt again.
BAUD    equ     $102B
SCCR2   equ     $102D
SCSR    equ     $102E
SCDR    equ     $102F
        org     $0000
addr    rmb     2
count   rmb     1
        org     $D000
main    lds     #$01FF
        ldaa    #$30
        staa    BAUD            ; 9600 baud at 2 MHz
        ldaa    #$0C
        staa    SCCR2           ; TE, RE
        ldx     #signon
        jsr     puts
loop    jsr     getc
        jsr     putc            ; the echo
        cmpa    #'D'
        bne     loop
        clr     addr
        clr     addr+1
        ldab    #4
        stab    count
digit   jsr     getc
        jsr     putc
        jsr     hexval
        bcs     loop            ; not a hex digit: the command is dropped
        ldab    #4
shift   asl     addr+1
        rol     addr
        decb
        bne     shift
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
        ldaa    0,x
        jsr     puthex
        inx
        decb
        bne     byte
        ldx     #prompt
        jsr     puts
        bra     loop
; The character received, in A.
getc    ldaa    SCSR
        anda    #$20
        beq     getc
        ldaa    SCDR
        rts
; Sends A when the transmitter takes it; A is kept.
putc    psha
wait    ldaa    SCSR
        anda    #$80
        beq     wait
        pula
        staa    SCDR
        rts
; Sends the text at X up to its zero byte.
puts    ldaa    0,x
        beq     putsend
        jsr     putc
        inx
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
