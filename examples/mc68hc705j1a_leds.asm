; MC68HC705J1A: a light runs across the eight LEDs on port A, then every other LED stays on.
; Open mc68hc705j1a_leds.io to see the LEDs (it opens the .uc, which selects the part).
PORTA   equ  $00
DDRA    equ  $04
        org  $0300
main    lda  #$FF
        sta  DDRA           ; port A drives the LEDs
        lda  #$01
shift   sta  PORTA          ; one LED on
        lsla                ; the next one
        bne  shift          ; until the bit has left port A
        lda  #$AA
        sta  PORTA          ; every other LED on
done    bra  done
        org  $07FE          ; reset vector
        fdb  main
