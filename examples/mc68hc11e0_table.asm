; MC68HC11E0 in expanded mode (registers at $0000, external RAM from $0200; ports B and C carry
; the bus): builds a table of the squares of 0 to 15 in external RAM and shows each n on
; PD2-PD5. Open mc68hc11e0_table.io to see the LEDs.
PORTD   equ  $08
DDRD    equ  $09
n       equ  $0040
table   equ  $0200          ; external RAM
        org  $8000
main    lds  #$01FF
        ldaa #$3C
        staa DDRD           ; PD2-PD5 drive the LEDs
        ldx  #table
        clr  n
next    ldaa n
        lsla
        lsla
        staa PORTD          ; show n on PD2-PD5
        ldaa n
        tab
        mul                 ; n * n in D, the square in B
        stab 0,x
        inx
        inc  n
        ldaa n
        cmpa #16
        bne  next
done    bra  done
        org  $FFFE          ; reset vector
        fdb  main
