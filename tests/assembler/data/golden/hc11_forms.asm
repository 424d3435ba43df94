; Every 6811 operand form, assembled for the MC68HC711E9.
PORTB   equ  $1004
data    equ  $40
        org  $D000
start   lds  #$01FF
        nop
        xgdy
        aba
        asld
        ldaa #$12
        ldaa #-1
        ldx  #1
        ldd  #$1234
        cpd  #$1234
        ldy  #start
        ldaa data
        ldaa $0040
        ldaa <$1234
        ldaa >data
        staa PORTB
        adda 0,x
        adda ,x
        adda 255,x
        suba 0,y
        cpy  0,y
        cpx  0,y
        ldy  0,x
        sty  5,x
        ldx  255,y
        stx  7,y
        asl  $40
        tst  $40
        jmp  $40
        clr  data
        inc  PORTB
        lsl  5,y
        jmp  start
        jsr  data
        jsr  sub
        jsr  2,y
        bset $40,#$81
        bclr <PORTB,#1
        bset 4,x,#$0F
        bclr 4,y,#$F0
        brset $40,#$01,start
        brclr data,#$80,there
        brset 4,x,#$01,start
        brclr 4,y,#$01,there
there   bra  start
        bhs  there
        blo  there
        bsr  sub
        trap #5
        trap $30
        lda  #1
        ldb  data
        ora  ,x
        orb  #2
        sta  data
        stb  0,y
        test
        wai
        swi
sub     rts
        end
