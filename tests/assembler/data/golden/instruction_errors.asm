; Instruction lines with errors: an undefined op, a form the op does not
; have, bad operands, an open string and an address no memory holds.
        org  $F000
        rts  extra text is a comment
        xyz  1,x
        jmp  #5
        ldaa 'x
        movb 100,x,$1000
        call $8000
        org  $4000
        nop
