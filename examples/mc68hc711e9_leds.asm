; MC68HC711E9: a light runs across the eight LEDs on port B (an output-only port), then every
; other LED stays on. Open mc68hc711e9_leds.io to see the LEDs.
PORTB   equ  $1004
        org  $D000
main    lds  #$01FF
        ldaa #$01
shift   staa PORTB          ; one LED on
        lsla                ; the next one
        bne  shift          ; until the bit has left port B
        ldaa #$AA
        staa PORTB          ; every other LED on
done    bra  done
        org  $FFFE          ; reset vector
        fdb  main
