; MC68HC711D3 on the Pelm-372 board (registers at $0000, external RAM from $0100; ports B and
; C carry the bus): counts from 0 to 15 in external RAM and shows the count on PD2-PD5.
; Open mc68hc711d3_pelm_count.io to see the LEDs.
PORTD   equ  $08
DDRD    equ  $09
count   equ  $0100          ; external RAM
        org  $8000
main    lds  #$00FF
        ldaa #$3C
        staa DDRD           ; PD2-PD5 drive the LEDs
        clr  count
next    ldaa count
        lsla
        lsla
        staa PORTD          ; show the count on PD2-PD5
        inc  count
        ldaa count
        cmpa #16
        bne  next
done    bra  done
        org  $FFFE          ; reset vector
        fdb  main
