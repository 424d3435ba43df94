; MC9S12C32: a light runs across the eight LEDs on port T, then every other LED stays on.
; Open mc9s12c32_leds.io to see the LEDs. The code is in flash ($C000-$FFFF) with its reset
; vector, so it also downloads to a real board in real 9S12 mode.
PTT     equ  $0240
DDRT    equ  $0242
        org  $C000          ; flash
main    lds  #$4000
        movb #$FF,DDRT      ; port T drives the LEDs
        ldaa #$01
shift   staa PTT            ; one LED on
        lsla                ; the next one
        bne  shift          ; until the bit has left port T
        movb #$AA,PTT       ; every other LED on
done    bra  done
        org  $FFFE          ; reset vector
        fdb  main
