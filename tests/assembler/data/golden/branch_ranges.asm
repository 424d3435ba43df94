; Branches that cannot reach, with the advice of the verbose report.
        org  $F000
top     nop
        bra  far
        bne  far
        bsr  far
        beq  top
        brset 4,#$05,far
        brclr $1234,#$05,far
        brset 4,x,#$05,far
        brclr 100,y,#$05,far
        brset 1000,x,#$05,far
        dbne a,far
        ibeq x,top
        lbra far
        ds   200
far     nop
        bra  top
        dbeq b,top
        brset 4,x,#1,top
        bne  nowhere
        end
