; 6811 operands that do not fit, and branches that cannot reach.
        org  $D000
top     nop
        ldaa 256,x
        ldaa 300,y
        ldaa -1,x
        ldaa 5,z
        bset $1234,#1
        bset 300,y,#1
        brclr $1240,#1,top
        ldaa #$1234
        trap #$83
        trap $EF
        trap #$AC
        bra  far
        brset $40,#$05,far
        brclr 4,x,#$05,far
        brset 4,y,#$05,far
        ds   200
far     nop
        bne  top
        brclr 4,y,#1,top
        end
