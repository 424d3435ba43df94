; Instruction lines with errors: an undefined op, a form the op does not
; have, bad operands, an open string, trap numbers the CPU12 does not trap
; on and an address no memory holds.
        org  $F000
        rts  extra text is a comment
        xyz  1,x
        jmp  #5
        ldaa 'x
        movb 100,x,$1000
        call $8000
        trap #$30
        trap #$FF
        trap #0
        trap #$2F
        trap $3A
        trap #$3F
        trap #47
last    equ  $39
        trap #last+1
        org  $4000
        nop
