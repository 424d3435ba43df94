; 6805 operands that do not fit; in verbose mode each report ends with the operand examples.
        org  $0300
top     lda  #5
        lda  5,sp
        lda  nowhere
        ldx  5,y
        clr  $1234
        jmp  #5
        stx  #5
        bset 3,$1234
        bset 8,$40
        brset 8,$40,top
        bra  nowhere
        xyz  #nowhere
        xyz  1,2,3,4
        sta  $C0
        end
