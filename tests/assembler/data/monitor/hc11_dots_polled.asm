; Prints dots over the SCI of the MC68HC711E9 without a pause until a key arrives, which it sees
; by polling its receiver between the dots; then "KEY " and the key, and it stops.
BAUD    equ     $102B
SCCR2   equ     $102D
SCSR    equ     $102E
SCDR    equ     $102F
        org     $D000
main    lds     #$01FF
        ldaa    #$30
        staa    BAUD            ; 9600 baud at 2 MHz
        ldaa    #$0C
        staa    SCCR2           ; TE, RE
dots    ldaa    SCSR
        bita    #$20
        bne     key             ; RDRF
        bita    #$80
        beq     dots            ; TDRE
        ldaa    #'.'
        staa    SCDR
        bra     dots
key     ldab    SCDR
        ldx     #keytx
text    ldaa    0,x
        beq     last
        bsr     send
        inx
        bra     text
last    tba
        bsr     send
done    bra     done
; Sends A when the transmitter takes it.
send    psha
sendw   ldaa    SCSR
        bpl     sendw           ; TDRE
        pula
        staa    SCDR
        rts
keytx   fcb     13
        fcc     "KEY "
        fcb     0
        org     $FFFE
        fdb     main
