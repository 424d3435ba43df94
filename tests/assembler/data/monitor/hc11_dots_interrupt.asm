; Prints dots over the SCI of the MC68HC711E9 without a pause until a key arrives, which its
; receive interrupt takes; then "KEY " and the key, and it stops.
BAUD    equ     $102B
SCCR2   equ     $102D
SCSR    equ     $102E
SCDR    equ     $102F
        org     $0000
key     rmb     1
got     rmb     1
        org     $D000
main    lds     #$01FF
        clr     got
        ldaa    #$30
        staa    BAUD            ; 9600 baud at 2 MHz
        ldaa    #$2C
        staa    SCCR2           ; RIE, TE, RE
        cli
dots    tst     got
        bne     show
        ldaa    #'.'
        bsr     send
        bra     dots
show    ldx     #keytx
text    ldaa    0,x
        beq     last
        bsr     send
        inx
        bra     text
last    ldaa    key
        bsr     send
done    bra     done
; Sends A when the transmitter takes it.
send    psha
sendw   ldaa    SCSR
        bpl     sendw           ; TDRE
        pula
        staa    SCDR
        rts
; The receive interrupt: the key, and the flag that ends the dots.
rxint   ldaa    SCSR
        ldaa    SCDR
        staa    key
        inc     got
        rti
keytx   fcb     13
        fcc     "KEY "
        fcb     0
        org     $FFD6
        fdb     rxint
        org     $FFFE
        fdb     main
