; 6808 operands that do not fit; in verbose mode each report ends with the operand examples.
        org  $8000
top     lda  #5
        lda  nowhere,sp
        ldhx #nowhere
        sta  #5
        inc  300,sp
        cbeq $1234,top
        dbnz 300,x,top
        mov  #5,$1234
        bclr 9,$40
        bra  nowhere
        xyz  #$12,nowhere
        xyz  nowhere,sp
        xyz  ,
        sta  $80
        end
