; MC68HC812A4: a light runs across the eight LEDs on port A, then every other LED stays on.
; Open mc68hc812a4_leds.io to see the LEDs.
PORTA   equ  $0000
DDRA    equ  $0002
        org  $F000          ; EEPROM
main    lds  #$0C00
        movb #$FF,DDRA      ; port A drives the LEDs
        ldaa #$01
shift   staa PORTA          ; one LED on
        lsla                ; the next one
        bne  shift          ; until the bit has left port A
        movb #$AA,PORTA     ; every other LED on
done    bra  done
        org  $FFFE          ; reset vector
        fdb  main
