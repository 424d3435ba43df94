; MC68HC08AB32: the timer counts modulo 256; its channel 0 toggles PTE4 (an LED) at every
; compare, and the program counts eight overflows in RAM, then waits.
; Open mc68hc08ab32_timer.io to see the LED.
TSC     equ  $20            ; TOF TOIE TSTOP TRST - PS2 PS1 PS0
TMODH   equ  $24
TMODL   equ  $25
TSC0    equ  $26
TCH0H   equ  $27
TCH0L   equ  $28
count   equ  $50
        org  $8000
main    ldhx #$0450
        txs
        clr  count
        mov  #$00,TMODH
        mov  #$FF,TMODL     ; the counter runs 0 to 255
        mov  #$00,TCH0H
        mov  #$80,TCH0L     ; compare at 128
        mov  #$14,TSC0      ; output compare, toggle PTE4
        mov  #$00,TSC       ; counter runs, prescaler 1
wait    brclr 7,TSC,wait    ; until the counter overflows
        bclr 7,TSC          ; clear TOF (TSC was read with it set)
        inc  count
        lda  count
        cmp  #8
        bne  wait
done    bra  done
        org  $FFFE          ; reset vector
        fdb  main
