; Prints dots over SCI0 of the MC9S12C32 without a pause until a key arrives, which its receive
; interrupt takes; then "KEY " and the key, and it stops.
SCIBDH  equ     $00C8
SCIBDL  equ     $00C9
SCICR2  equ     $00CB
SCISR1  equ     $00CC
SCIDRL  equ     $00CF
        org     $3800
key     rmb     1
got     rmb     1
        org     $C000
main    lds     #$4000
        clr     got
        movb    #0,SCIBDH
        movb    #26,SCIBDL      ; 9600 baud at a 4 MHz bus
        movb    #$2C,SCICR2     ; RIE, TE, RE
        cli
dots    tst     got
        bne     show
        ldaa    #'.'
        bsr     send
        bra     dots
show    ldx     #keytx
text    ldaa    1,x+
        beq     last
        bsr     send
        bra     text
last    ldaa    key
        bsr     send
done    bra     done
; Sends A when the transmitter takes it.
send    brclr   SCISR1,#$80,send
        staa    SCIDRL
        rts
; The receive interrupt: the key, and the flag that ends the dots.
rxint   ldaa    SCISR1
        movb    SCIDRL,key
        inc     got
        rti
keytx   fcb     13
        fcc     "KEY "
        fcb     0
        org     $FFD6
        fdb     rxint
        org     $FFFE
        fdb     main
