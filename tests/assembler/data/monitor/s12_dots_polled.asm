; Prints dots over SCI0 of the MC9S12C32 without a pause until a key arrives, which it sees by
; polling its receiver between the dots; then "KEY " and the key, and it stops.
SCIBDH  equ     $00C8
SCIBDL  equ     $00C9
SCICR2  equ     $00CB
SCISR1  equ     $00CC
SCIDRL  equ     $00CF
        org     $C000
main    lds     #$4000
        movb    #0,SCIBDH
        movb    #26,SCIBDL      ; 9600 baud at a 4 MHz bus
        movb    #$0C,SCICR2     ; TE, RE
dots    brset   SCISR1,#$20,key ; RDRF
        brclr   SCISR1,#$80,dots ; TDRE
        movb    #'.',SCIDRL
        bra     dots
key     ldab    SCIDRL
        ldx     #keytx
text    ldaa    1,x+
        beq     last
        bsr     send
        bra     text
last    tba
        bsr     send
done    bra     done
; Sends A when the transmitter takes it.
send    brclr   SCISR1,#$80,send
        staa    SCIDRL
        rts
keytx   fcb     13
        fcc     "KEY "
        fcb     0
        org     $FFFE
        fdb     main
