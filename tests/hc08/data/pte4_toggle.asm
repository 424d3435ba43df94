; Output compare channel 0 toggles PTE4. The counter runs undivided modulo 63 from the reset, so
; it meets TCH0 = $20 at cycles 32, 95, 158 and on every 63 cycles.
        org  $8000
main    mov  #$00,$20      ; TSC: counter divided by 1
        mov  #$3F,$25      ; TMOD low: modulo 63
        mov  #$20,$28      ; TCH0 low
        mov  #$14,$26      ; TSC0: output compare, toggle PTE4
wait    bra  wait
        org  $FFFE
        fdb  main
