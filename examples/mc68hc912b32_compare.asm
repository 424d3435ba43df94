; MC68HC912B32: timer channel 0 compares every 1000 cycles and toggles PT0 (an LED); the
; program polls the flag, counts eight compares in RAM and then waits.
; Open mc68hc912b32_compare.io to see the LED.
TIOS    equ  $0080
TCNT    equ  $0084
TSCR    equ  $0086
TCTL2   equ  $0089
TFLG1   equ  $008E
TC0     equ  $0090
count   equ  $0800
        org  $8000          ; flash
main    lds  #$0C00
        clr  count
        movb #$01,TIOS      ; channel 0 compares
        movb #$01,TCTL2     ; and toggles PT0
        movb #$80,TSCR      ; timer on
        ldd  TCNT
        addd #1000
        std  TC0
        movb #$01,TFLG1     ; clear an old C0F
wait    brclr TFLG1,#$01,wait ; until C0F
        ldd  TC0
        addd #1000
        std  TC0            ; the next compare 1000 cycles later
        movb #$01,TFLG1     ; clear C0F
        inc  count
        ldaa count
        cmpa #8
        bne  wait
done    bra  done
        org  $FFFE          ; reset vector
        fdb  main
